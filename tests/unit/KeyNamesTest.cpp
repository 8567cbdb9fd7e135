/*
 * Checks the key name table and hotkey parsing. FindKeyName looks a name up without regard to case
 * and reports either a virtual key value or a special kind. IsExtendedKey and IsGlobalKey classify
 * key codes, and ParseHotkey reads modifier prefixes and one key, through a layout callback, into
 * a Hotkey.
 */
#include <gtest/gtest.h>

#include "automation/KeyNames.h"

using namespace kestro;

namespace {

// A US layout for the characters the tests use.
int16_t UsLayout(char c) {
    // Returns a key code with 0x100 added for the characters typed with Shift, 'A' to 'Z' and '!'
    // here, and -1 for any character it has no key for.
    if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 0x41);
    if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(0x100 | (c - 'A' + 0x41));
    if (c >= '0' && c <= '9') return static_cast<int16_t>(c);
    if (c == '!') return 0x131;
    if (c == '/') return 0xBF;
    return -1;
}

}  // namespace

TEST(KeyNamesTest, Lookup) {
    // Lookup ignores case ("f12", "NUMPADSUB") but not spelling: only the spelling the table holds
    // is found.
    EXPECT_EQ(FindKeyName("f12")->value, 0x7B);
    EXPECT_EQ(FindKeyName("Browser_Favorties")->value, 0xAB);
    EXPECT_EQ(FindKeyName("BROWSER_FAVORITES"), nullptr);
    EXPECT_EQ(FindKeyName("NUMPADSUB")->value, 0x6D);
    EXPECT_EQ(FindKeyName("asc")->kind, KeyNameKind::Special);
    EXPECT_EQ(FindKeyName("numpadenter")->value, static_cast<uint8_t>(KeyAction::NumpadEnter));
    EXPECT_EQ(FindKeyName(""), nullptr);
    EXPECT_TRUE(IsExtendedKey(0x2E));
    EXPECT_TRUE(IsExtendedKey(0xB7));
    EXPECT_FALSE(IsExtendedKey(0x0D));
    EXPECT_TRUE(IsGlobalKey(0x14));
    EXPECT_FALSE(IsGlobalKey(0x2E));
}

TEST(KeyNamesTest, ParseHotkey) {
    struct Case { const char* text; bool ok; uint8_t vk; bool shift, ctrl, alt, win; };
    // A letter or digit alone, or with Shift only, is refused, while "/" or a braced name such as
    // {F1} may stand alone. Text after the key is ignored. For refused cases the key and flags are
    // not checked.
    const Case cases[] = {
        {"^a", true, 0x41, false, true, false, false},
        {"#a", true, 0x41, false, false, false, true},
        {"a", false, 0x41, false, false, false, false},
        {"+a", false, 0x41, true, false, false, false},
        {"A", false, 0x41, true, false, false, false},  // Shift from the layout alone
        {"5", false, 0x35, false, false, false, false},
        {"!5", true, 0x35, false, false, true, false},
        {"{F1}", true, 0x70, false, false, false, false},
        {"+{F1}", true, 0x70, true, false, false, false},
        {"^!{del}xyz", true, 0x2E, false, true, true, false},
        {"{CTRLDOWN}", false, 0, false, false, false, false},
        {"{nosuchkey}", false, 0, false, false, false, false},
        {"{F1", false, 0, false, false, false, false},
        {"{}", false, 0, false, false, false, false},
        {"/", true, 0xBF, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Hotkey key;
        EXPECT_EQ(ParseHotkey(c.text, UsLayout, key), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(key.vk, c.vk);
        EXPECT_EQ(key.shift, c.shift);
        EXPECT_EQ(key.ctrl, c.ctrl);
        EXPECT_EQ(key.alt, c.alt);
        EXPECT_EQ(key.win, c.win);
    }
}
