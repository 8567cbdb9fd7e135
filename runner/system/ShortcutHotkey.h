// The hot key a shortcut file stores, read from the hot-key notation of
// HotKeySet.
#pragma once

#include <cstdint>
#include <string_view>

#include "automation/KeyNames.h"

namespace kestro {

// The shell's modifier bits in the high byte of a shortcut's hot key.
inline constexpr uint16_t kShortcutShift = 0x01;
inline constexpr uint16_t kShortcutControl = 0x02;
inline constexpr uint16_t kShortcutAlt = 0x04;

// Virtual key in the low byte, modifiers in the high byte: always Ctrl+Alt,
// and Shift when the text has "+"; the other modifiers of the text do not
// count. 0 when the text is no hot key.
uint16_t ShortcutHotkey(std::string_view text, CharToKey charToKey);

}  // namespace kestro
