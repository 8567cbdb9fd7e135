/*
 * Covers the parsing of shortcut-style key text into a 16-bit hotkey: modifier flags in the high
 * byte, key code in the low byte. A layout function supplies each character's key code.
 */
#include <gtest/gtest.h>

#include "system/ShortcutHotkey.h"

using namespace kestro;

namespace {

// Returns a key code, with 0x100 set when the key needs Shift (capitals), and -1 for a character
// with no key. For example, 'k' gives 0x4B and 'K' gives 0x14B.
int16_t UsLayout(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 0x41);
    if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(0x100 | (c - 'A' + 0x41));
    if (c >= '0' && c <= '9') return static_cast<int16_t>(c);
    return -1;
}

// Ctrl+Alt is always set once any of ^, ! or # is written. Shift is added by + or by a capital
// letter. With no such modifier, or with no usable key (a modifier key alone, an unknown name,
// empty text, a control character), the result is 0.
TEST(ShortcutHotkeyTest, CtrlAltAlwaysShiftWhenWritten) {
    constexpr uint16_t kCtrlAlt = (kShortcutControl | kShortcutAlt) << 8;
    constexpr uint16_t kShift = kShortcutShift << 8;
    const struct {
        const char* text;
        uint16_t hotkey;
    } cases[] = {
        {"^a", kCtrlAlt | 0x41},
        {"!#k", kCtrlAlt | 0x4B},
        {"+^k", kCtrlAlt | kShift | 0x4B},
        {"^K", kCtrlAlt | kShift | 0x4B},  // a capital is typed with Shift
        {"{F5}", kCtrlAlt | 0x74},
        {"+{F5}", kCtrlAlt | kShift | 0x74},
        {"a", 0},
        {"+a", 0},
        {"{CTRLDOWN}", 0},
        {"{nosuchkey}", 0},
        {"", 0},
        {"^\x01", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortcutHotkey(c.text, UsLayout), c.hotkey);
    }
}

}  // namespace
