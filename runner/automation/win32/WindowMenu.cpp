/*
 * Chooses a command from a window's menu bar by following its captions. SystemMenus adapts the
 * system menu calls to the MenuReader interface that FindMenuCommand walks level by level, turning
 * menu handles into MenuRef values and back. Once a command id is found, it is posted to the
 * window as WM_COMMAND, as a user's choice would be, while this thread shares input with the
 * window's thread.
 */
#include "automation/win32/WindowMenu.h"

#include <vector>

#include "automation/MenuPath.h"
#include "automation/WindowMatch.h"
#include "automation/win32/ThreadInput.h"

namespace kestro {

namespace {

HMENU AsMenu(MenuRef menu) { return reinterpret_cast<HMENU>(menu); }
MenuRef AsRef(HMENU menu) { return reinterpret_cast<MenuRef>(menu); }

class SystemMenus final : public MenuReader {
public:
    int32_t ItemCount(MenuRef menu) override { return GetMenuItemCount(AsMenu(menu)); }

    // One buffer of kWindowTextBuffer bytes is made on first use and reused for every item, so the
    // returned view is valid only until the next call.
    std::string_view ItemText(MenuRef menu, int32_t position) override {
        if (caption_.empty()) caption_.resize(kWindowTextBuffer);
        int length = GetMenuStringA(AsMenu(menu), static_cast<UINT>(position), caption_.data(),
                                    static_cast<int>(kWindowTextBuffer), MF_BYPOSITION);
        // A failed read (a length of zero or less) gives an empty caption rather than a bad
        // length.
        return std::string_view(caption_.data(), length > 0 ? static_cast<size_t>(length) : 0);
    }

    MenuRef SubMenu(MenuRef menu, int32_t position) override {
        return AsRef(GetSubMenu(AsMenu(menu), position));
    }

    uint32_t ItemId(MenuRef menu, int32_t position) override {
        return GetMenuItemID(AsMenu(menu), position);
    }

private:
    std::vector<char> caption_;
};

}  // namespace

bool SelectMenuCommand(HWND window, std::span<const std::string> captions) {
    HMENU bar = GetMenu(window);
    if (bar == nullptr) return false;
    SystemMenus menus;
    std::optional<uint32_t> id = FindMenuCommand(menus, AsRef(bar), captions);
    if (!id) return false;
    ThreadInputAttachment attached(window);
    PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(*id), 0);
    return true;
}

}  // namespace kestro
