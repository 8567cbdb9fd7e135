// The names of keys in braces ("{F1}", "{CTRLDOWN}") and hot-key texts.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestro {

enum class KeyNameKind { Plain, Special };

// Actions of the special entries.
enum class KeyAction : uint8_t {
    CtrlDown = 0, CtrlUp = 1, AltDown = 2, AltUp = 3, ShiftDown = 4, ShiftUp = 5,
    LWinDown = 6, LWinUp = 7, RWinDown = 8, RWinUp = 9, Asc = 10, NumpadEnter = 11,
};

struct KeyName {
    std::string_view name;
    KeyNameKind kind;
    uint8_t value;  // virtual key of a plain entry, KeyAction of a special one
};

inline constexpr size_t kKeyNameCount = 93;

// Case-insensitive lookup (A-Z folded); nullptr when the name is unknown.
const KeyName* FindKeyName(std::string_view name);

bool IsExtendedKey(uint8_t vk);
bool IsGlobalKey(uint8_t vk);

struct Hotkey {
    uint8_t vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool win = false;
};

// Maps a character to its key for the current layout, shaped like the
// system's call: virtual key in the low byte, shift state (1 Shift, 2 Ctrl,
// 4 Alt) in the high byte, -1 when the layout has no key for it.
using CharToKey = int16_t (*)(char c);

// A letter or digit with no modifier, or with Shift alone, is no hot key.
bool ParseHotkey(std::string_view text, CharToKey charToKey, Hotkey& out);

}  // namespace kestro
