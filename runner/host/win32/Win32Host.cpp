#include "host/win32/Win32Host.h"

#include <mmsystem.h>

#include <cstring>

namespace kestro {

bool ErrorsToStderr() {
    char value[16];
    DWORD n = GetEnvironmentVariableA("KESTRO_ERRORS", value, sizeof value);
    return n > 0 && n < sizeof value && std::strcmp(value, "stderr") == 0;
}

void WriteBoxToStderr(std::string_view title, std::string_view text) {
    std::string out;
    out.reserve(title.size() + text.size() + 2);
    out.append(title).append("\n").append(text).append("\n");
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE)
        WriteFile(err, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

std::string Win32Host::LoadMessage(int number) {
    char buffer[4096];
    int n = LoadStringA(instance_, static_cast<UINT>(number), buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

void Win32Host::ShowErrorBox(std::string_view title, std::string_view text) {
    if (errorsToStderr_) {
        WriteBoxToStderr(title, text);
        return;
    }
    std::string t(title), m(text);
    MessageBoxA(owner_, m.c_str(), t.c_str(), MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

uint32_t Win32Host::Milliseconds() { return timeGetTime(); }

void Win32Host::Sleep(uint32_t ms) { ::Sleep(ms); }

std::string Win32Host::ProgramPath() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n < MAX_PATH ? n : MAX_PATH);
}

}  // namespace kestro
