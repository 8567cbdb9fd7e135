#include <windows.h>

#include <string>

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "system/win32/SystemCalls.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

using InternetOpenFn = void*(WINAPI*)(const char*, DWORD, const char*, const char*, DWORD);
using InternetOpenUrlFn = void*(WINAPI*)(void*, const char*, const char*, DWORD, DWORD, DWORD_PTR);
using InternetReadFileFn = BOOL(WINAPI*)(void*, void*, DWORD, DWORD*);
using InternetCloseHandleFn = BOOL(WINAPI*)(void*);

// The system's settings without automatic proxy detection
// (INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY).
constexpr DWORD kPreconfiguredNoAutoProxy = 4;
constexpr DWORD kPieceSize = 8192;

struct InternetCalls {
    InternetOpenFn open = nullptr;
    InternetOpenUrlFn openUrl = nullptr;
    InternetReadFileFn read = nullptr;
    InternetCloseHandleFn close = nullptr;

    // False when the library lacks one of them: then none is called.
    bool Load(HMODULE library) {
        open = EntryOf<InternetOpenFn>(library, "InternetOpenA");
        openUrl = EntryOf<InternetOpenUrlFn>(library, "InternetOpenUrlA");
        read = EntryOf<InternetReadFileFn>(library, "InternetReadFile");
        close = EntryOf<InternetCloseHandleFn>(library, "InternetCloseHandle");
        return open && openUrl && read && close;
    }
};

// A session or URL handle, closed through the library that made it.
class InternetHandle {
public:
    InternetHandle(const InternetCalls& calls, void* handle) : calls_(calls), handle_(handle) {}
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    ~InternetHandle() {
        if (handle_) calls_.close(handle_);
    }
    void* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    const InternetCalls& calls_;
    void* handle_;
};

// Copies what the URL gives into the file, piece by piece until a read
// brings nothing. A failed read or write leaves no partial file behind.
// Whatever the server sends is saved: its status is not looked at.
bool Download(const InternetCalls& calls, const std::string& url, const std::string& path) {
    InternetHandle session(calls, calls.open(nullptr, kPreconfiguredNoAutoProxy, nullptr, nullptr, 0));
    if (!session) return false;
    InternetHandle source(calls, calls.openUrl(session.get(), url.c_str(), nullptr, 0, 0, 0));
    if (!source) return false;
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    char piece[kPieceSize];
    for (;;) {
        DWORD got = 0;
        if (!calls.read(source.get(), piece, sizeof piece, &got)) break;
        if (got == 0) return true;
        DWORD written = 0;
        if (!WriteFile(file.get(), piece, got, &written, nullptr) || written != got) break;
    }
    file.reset();
    DeleteFileA(path.c_str());
    return false;
}

}  // namespace

// URLDownloadToFile(URL, file): 1, or 0 on failure. The library is loaded
// for the call and released on every path.
int URLDownloadToFile(Engine& engine, ArgList& args, Variant& result) {
    UniqueLibrary wininet(LoadLibraryA("wininet.dll"));
    if (!wininet) return ReportError(engine, Msg::InternetLibraries, -1);
    InternetCalls calls;
    bool done = calls.Load(wininet.get()) && Download(calls, args.at(0).AsString(), args.at(1).AsString());
    result.SetInt(done ? 1 : 0);
    return 0;
}

}  // namespace kestro
