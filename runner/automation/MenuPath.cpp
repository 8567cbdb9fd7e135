/*
 * Walks down from a menu bar through the MenuReader interface, matching one caption per level, and
 * returns the command id of the last item reached.
 */
#include "automation/MenuPath.h"

namespace kestro {

namespace {

// The position of the first item of `menu` that answers to `wanted`.
std::optional<int32_t> FindItem(MenuReader& menus, MenuRef menu, std::string_view wanted) {
    // A count of 0 or less skips the loop, so no position is found.
    int32_t count = menus.ItemCount(menu);
    for (int32_t position = 0; position < count; ++position)
        if (MenuCaptionMatches(menus.ItemText(menu, position), wanted)) return position;
    return std::nullopt;
}

}  // namespace

bool MenuCaptionMatches(std::string_view caption, std::string_view wanted) {
    // An empty wanted caption matches the first item, separators included.
    return caption.starts_with(wanted);
}

std::optional<uint32_t> FindMenuCommand(MenuReader& menus, MenuRef bar, std::span<const std::string> captions) {
    MenuRef menu = bar;
    for (size_t level = 0; level < captions.size(); ++level) {
        // When an item opens no submenu, SubMenu gives 0 and the walk ends at the next level.
        if (menu == 0) return std::nullopt;
        std::optional<int32_t> position = FindItem(menus, menu, captions[level]);
        if (!position) return std::nullopt;
        if (level + 1 < captions.size()) {
            menu = menus.SubMenu(menu, *position);
            continue;
        }
        uint32_t id = menus.ItemId(menu, *position);
        if (id == kNoMenuCommand) return std::nullopt;
        return id;
    }
    // Reached only when there are no captions.
    return std::nullopt;
}

}  // namespace kestro
