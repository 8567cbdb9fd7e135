/*
 * Converts ANSI text to UTF-16 and turns paths into shell items and back. ParseWithDesktop uses
 * WideText, and the caller owns the returned item through ItemList until it is freed, and may pass
 * it to PathOfItem.
 */
#include "system/win32/ShellItems.h"

namespace kestro {

std::wstring WideText(std::string_view text, size_t maxCharacters) {
    text = text.substr(0, maxCharacters);
    if (text.empty()) return std::wstring();
    // With a null buffer, the first call only measures the UTF-16 length. On failure it gives
    // zero, which leaves the result empty.
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

ItemList ParseWithDesktop(const std::string& path) {
    IShellFolder* rawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&rawDesktop))) return nullptr;
    ComPtr<IShellFolder> desktop(rawDesktop);
    std::wstring wide = WideText(path, path.size());
    ITEMIDLIST* item = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &item, nullptr))) return nullptr;
    return ItemList(item);
}

bool PathOfItem(const ITEMIDLIST* item, std::string& path) {
    // SHGetPathFromIDListA writes into a buffer that it assumes holds MAX_PATH characters.
    char buffer[MAX_PATH];
    if (!SHGetPathFromIDListA(item, buffer)) return false;
    path = buffer;
    return true;
}

}  // namespace kestro
