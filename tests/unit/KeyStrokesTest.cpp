#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "automation/KeyStrokes.h"

using namespace kestro;

namespace {

// A US layout for the characters the tests use; '~' has no key.
int16_t UsLayout(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 0x41);
    if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(0x100 | (c - 'A' + 0x41));
    if (c >= '0' && c <= '9') return static_cast<int16_t>(c);
    switch (c) {
    case '!': return 0x131;
    case '#': return 0x133;
    case '^': return 0x136;
    case '+': return 0x1BB;
    case '{': return 0x1DB;
    case '}': return 0x1DD;
    case ' ': return 0x20;
    case '\n': return 0x20D;  // Ctrl+Enter, as the system maps a line feed
    default: return -1;
    }
}

// Steps in a compact form: d11 / u11 a key down / up, t41 a tap (x3 its
// count when above 1), e after a key the extended flag, r20 the release of
// stray modifiers with the held bits, "," the key-down pause, ";" the pause
// between keys.
std::string Render(const KeySteps& steps) {
    std::string out;
    char buffer[32];
    for (const KeyStep& step : steps) {
        if (!out.empty()) out += ' ';
        switch (step.kind) {
        case KeyStep::Kind::Down: std::snprintf(buffer, sizeof buffer, "d%02X", step.vk); break;
        case KeyStep::Kind::Up: std::snprintf(buffer, sizeof buffer, "u%02X", step.vk); break;
        case KeyStep::Kind::Tap: std::snprintf(buffer, sizeof buffer, "t%02X", step.vk); break;
        case KeyStep::Kind::ReleaseModifiers: std::snprintf(buffer, sizeof buffer, "r%X", step.held); break;
        case KeyStep::Kind::PauseDown: std::snprintf(buffer, sizeof buffer, ","); break;
        case KeyStep::Kind::Pause: std::snprintf(buffer, sizeof buffer, ";"); break;
        }
        out += buffer;
        if (step.extended) out += 'e';
        if (step.kind == KeyStep::Kind::Tap && step.count != 1) out += "x" + std::to_string(step.count);
    }
    return out;
}

struct Case {
    const char* text;
    const char* steps;
    uint16_t stateAfter = 0;
};

void Check(const Case& c, uint16_t stateBefore = 0, bool raw = false) {
    SCOPED_TRACE(c.text);
    uint16_t state = stateBefore;
    KeySteps steps;
    if (raw) AppendRawKeySteps(c.text, UsLayout, state, steps);
    else AppendKeySteps(c.text, UsLayout, state, steps);
    EXPECT_EQ(Render(steps), c.steps);
    EXPECT_EQ(state, c.stateAfter);
}

}  // namespace

TEST(KeyStrokesTest, CharactersAndOneShotModifiers) {
    const Case cases[] = {
        {"a", "r0 , t41 ;"},
        // Shift from the layout and from "+" are the same key strokes.
        {"A", "r0 d10 , t41 u10 ;"},
        {"+a", "r0 d10 , t41 u10 ;"},
        // Ctrl, Alt, Shift, Win go down in that order and up in reverse.
        {"#+!^a", "r0 d11 d12 d10 d5Be , t41 u5Be u10 u12 u11 ;"},
        {"^c", "r0 d11 , t43 u11 ;"},
        // A one-shot modifier lasts one key only.
        {"^ab", "r0 d11 , t41 u11 ; r0 , t42 ;"},
        // The shift state of a character does not carry over to the next.
        {"a{b", "r0 , t41 ; r0 d10 , tDB u10 ; r0 , t42 ;"},
        {"}", "r0 d10 , tDD u10 ;"},
        {"\n", "r0 d11 , t0D u11 ;"},
        // A character the layout has no key for types nothing.
        {"~a", "r0 , t41 ;"},
        {"", ""},
    };
    for (const Case& c : cases) Check(c);
}

TEST(KeyStrokesTest, BraceGroups) {
    const Case cases[] = {
        {"{TAB 3}", "r0 , t09x3 ;"},
        {"^{tab 3}", "r0 d11 , t09x3 u11 ;"},
        // A count that is 0, negative or no number is 1; spaces and tabs
        // before the argument are skipped.
        {"{TAB 0}", "r0 , t09 ;"},
        {"{TAB -2}", "r0 , t09 ;"},
        {"{TAB x}", "r0 , t09 ;"},
        {"{TAB  \t2}", "r0 , t09x2 ;"},
        {"{TAB 99999999999}", "r0 , t09x2147483647 ;"},
        // Keys of the extended set carry the flag.
        {"{DEL}{left 2}", "r0 , t2Ee ; r0 , t25ex2 ;"},
        // Names not in the table stand for their first character.
        {"{a 5}", "r0 , t41x5 ;"},
        {"{! 3}", "r0 d10 , t31x3 u10 ;"},
        {"{xyz}", "r0 , t58 ;"},
        {"{{}", "r0 d10 , tDB u10 ;"},
        {"{!}{#}{+}{^}x", "r0 d10 , t31 u10 ; r0 d10 , t33 u10 ; r0 d10 , tBB u10 ; r0 d10 , t36 u10 ; r0 , t58 ;"},
        // Up and down alone press or lift the key, with no modifiers or pauses.
        {"{a down}", "d41"},
        {"+{a UP}", "u41"},
        {"{F1 down}{F1 up}", "d70 u70"},
        {"{DEL down}", "d2Ee"},
        // An empty group types nothing; "{" without "}" is typed as itself.
        {"{}", ""},
        {"{}}", "r0 d10 , tDD u10 ;"},
        {"^{", "r0 d11 d10 , tDB u10 u11 ;"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(KeyStrokesTest, HeldModifiers) {
    const Case cases[] = {
        // Held Shift is neither released before each letter nor pressed again.
        {"{SHIFTDOWN}aB{SHIFTUP}", "d10 r20 , t41 ; r20 , t42 ; u10"},
        {"{CTRLDOWN}{ctrldown}a", "d11 r40 , t41 ;", kHeldCtrl},
        {"{CTRLUP}", ""},
        {"{ALTDOWN}{LWINDOWN}{RWINDOWN}#a", "d12 d5Be d5Ce r190 , t41 ;", kHeldAlt | kHeldLWin | kHeldRWin},
        // The right Win key held does not stand in for the left one.
        {"{RWINDOWN}#a{RWINUP}", "d5Ce r100 d5Be , t41 u5Be ; u5Ce"},
        // A group ends a one-shot modifier too.
        {"^{SHIFTDOWN}a{SHIFTUP}", "d10 r20 , t41 ; u10"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(KeyStrokesTest, SpecialGroups) {
    const Case cases[] = {
        {"{ASC 065}", "d12 t60 t66 t65 u12"},
        // Alt comes up at the end even when it was held before.
        {"{ALTDOWN}{ASC 1}a", "d12 t61 u12 r0 , t41 ;"},
        {"{ASC}", "d12 u12"},
        {"{ASC 6x5}", "d12 t66 t65 u12"},
        // Numpad Enter: one extended press whatever the count, no one-shot
        // modifiers.
        {"^{NUMPADENTER 3}a", "t0De r0 , t41 ;"},
        {"{NUMPADENTER down}{NUMPADENTER up}", "d0De u0De"},
    };
    for (const Case& c : cases) Check(c);
}

TEST(KeyStrokesTest, StateAcrossTexts) {
    // One-shot modifiers at the end of a text wait for the next text's first key.
    Check({"ab^", "r0 , t41 ; r0 , t42 ;", kOneShotCtrl});
    Check({"a", "r0 d11 , t41 u11 ;"}, kOneShotCtrl);
    Check({"!+", "", kOneShotAlt | kOneShotShift});
    // Held modifiers stay held; the next text lifts them.
    Check({"{SHIFTDOWN}", "d10", kHeldShift});
    Check({"b{SHIFTUP}", "r20 , t42 ; u10"}, kHeldShift);
}

TEST(KeyStrokesTest, RawText) {
    const Case cases[] = {
        {"+{a}", "r0 d10 , tBB u10 ; r0 d10 , tDB u10 ; r0 , t41 ; r0 d10 , tDD u10 ;"},
        {"!^", "r0 d10 , t31 u10 ; r0 d10 , t36 u10 ;"},
    };
    for (const Case& c : cases) Check(c, 0, true);
    // A pending one-shot modifier applies to the first raw character only.
    Check({"ab", "r0 d11 , t41 u11 ; r0 , t42 ;"}, kOneShotCtrl, true);
}

TEST(KeyStrokesTest, HeldModifierRelease) {
    uint16_t state = kHeldCtrl | kHeldRWin | kOneShotAlt;
    KeySteps steps;
    AppendHeldModifierRelease(state, steps);
    EXPECT_EQ(Render(steps), "u11 u5Ce");
    EXPECT_EQ(state, kOneShotAlt);
}
