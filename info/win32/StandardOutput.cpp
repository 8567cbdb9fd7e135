#include "win32/StandardOutput.h"

#include <string>

namespace kestro {

namespace {

using AttachConsoleFn = BOOL(WINAPI*)(DWORD);
constexpr DWORD kParentProcess = static_cast<DWORD>(-1);

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

// Attaching to the parent's console exists from XP on: it is looked up, so
// the program still starts on older systems (which then write nowhere).
StandardOutput::StandardOutput() : handle_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    if (Usable(handle_)) return;
    auto attach = reinterpret_cast<AttachConsoleFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "AttachConsole")));
    if (attach == nullptr || !attach(kParentProcess)) return;
    console_ = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    handle_ = console_;
}

StandardOutput::~StandardOutput() {
    if (Usable(console_)) CloseHandle(console_);
}

void StandardOutput::WriteLine(std::string_view text) {
    if (!Usable(handle_)) return;
    std::string line(text);
    line += '\n';
    DWORD written = 0;
    WriteFile(handle_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace kestro
