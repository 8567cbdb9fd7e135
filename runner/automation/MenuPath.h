// Finding a menu command by the captions on the way to it, as
// WinMenuSelectItem names it: the walk, free of any system call.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestro {

// An opaque menu handle; 0 stands for no menu.
using MenuRef = uintptr_t;

// Item id of an entry that opens a submenu rather than a command.
inline constexpr uint32_t kNoMenuCommand = 0xFFFFFFFF;

// What the walk reads of a menu (the system's menu calls in the product).
class MenuReader {
public:
    virtual ~MenuReader() = default;
    // Number of items; 0 or less when the menu is empty or unreadable.
    virtual int32_t ItemCount(MenuRef menu) = 0;
    // The caption as stored, mnemonic ampersands and accelerator text
    // included; "" for a separator.
    virtual std::string_view ItemText(MenuRef menu, int32_t position) = 0;
    virtual MenuRef SubMenu(MenuRef menu, int32_t position) = 0;
    virtual uint32_t ItemId(MenuRef menu, int32_t position) = 0;
};

// An item's caption answers to a wanted caption it begins with
// (case-sensitive), so the accelerator text after a tab may be left off.
bool MenuCaptionMatches(std::string_view caption, std::string_view wanted);

// The command reached from `bar` by one caption per level, the first
// matching item of each level taken; nothing when a level is empty or
// unreadable, a caption matches no item, an item before the last opens no
// submenu, or the last opens a submenu.
std::optional<uint32_t> FindMenuCommand(MenuReader& menus, MenuRef bar, std::span<const std::string> captions);

}  // namespace kestro
