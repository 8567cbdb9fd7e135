#include "system/ShortcutHotkey.h"

namespace kestro {

uint16_t ShortcutHotkey(std::string_view text, CharToKey charToKey) {
    Hotkey key;
    if (!ParseHotkey(text, charToKey, key)) return 0;
    // A character the layout has no key for maps to 0xFF; an empty text
    // has no key at all.
    if (key.vk == 0 || key.vk == 0xFF) return 0;
    uint16_t modifiers = kShortcutControl | kShortcutAlt | (key.shift ? kShortcutShift : 0);
    return static_cast<uint16_t>(modifiers << 8 | key.vk);
}

}  // namespace kestro
