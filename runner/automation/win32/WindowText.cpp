#include "automation/win32/WindowText.h"

#include <cstring>

#include "automation/WindowMatch.h"
#include "automation/win32/WindowSearch.h"

namespace kestro {

namespace {

char* Prepared(std::vector<char>& buffer) {
    if (buffer.size() < kWindowTextBuffer + 1) buffer.resize(kWindowTextBuffer + 1);
    buffer[0] = '\0';
    buffer[kWindowTextBuffer] = '\0';
    return buffer.data();
}

std::string_view Filled(const std::vector<char>& buffer) {
    return std::string_view(buffer.data(), strnlen(buffer.data(), kWindowTextBuffer));
}

}  // namespace

std::string_view ReadTitle(HWND window, std::vector<char>& buffer) {
    GetWindowTextA(window, Prepared(buffer), static_cast<int>(kWindowTextBuffer));
    return Filled(buffer);
}

// A control whose thread stops answering must not stop the script for good.
std::string_view ReadControlText(HWND control, std::vector<char>& buffer) {
    char* text = Prepared(buffer);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kHungTimeoutMs, &length))
        return {};
    if (static_cast<LRESULT>(length) <= 0) return {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, kWindowTextBuffer, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, kHungTimeoutMs, &copied))
        return {};
    return Filled(buffer);
}

}  // namespace kestro
