#include "win32/ProcessNames.h"

#include <tlhelp32.h>

namespace kestro {

namespace {

using SnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using WalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);

// Owner of the snapshot handle, invalid at INVALID_HANDLE_VALUE.
class Snapshot {
public:
    explicit Snapshot(HANDLE handle) : handle_(handle) {}
    ~Snapshot() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

template <class Fn>
Fn Entry(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::string ProcessNames::NameOf(DWORD processId) {
    auto found = names_.find(processId);
    if (found == names_.end()) {
        Refresh();
        found = names_.find(processId);
    }
    return found == names_.end() ? std::string() : found->second;
}

// The snapshot is taken again only for a process not seen before.
void ProcessNames::Refresh() {
    names_.clear();
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto snapshot = Entry<SnapshotFn>(kernel, "CreateToolhelp32Snapshot");
    auto first = Entry<WalkFn>(kernel, "Process32First");
    auto next = Entry<WalkFn>(kernel, "Process32Next");
    if (snapshot == nullptr || first == nullptr || next == nullptr) return;
    Snapshot processes(snapshot(TH32CS_SNAPPROCESS, 0));
    if (processes.Get() == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(processes.Get(), &entry); more; more = next(processes.Get(), &entry))
        names_[entry.th32ProcessID] = entry.szExeFile;
}

}  // namespace kestro
