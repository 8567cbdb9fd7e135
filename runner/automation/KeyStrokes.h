// Texts in the Send syntax turned into key strokes: modifier prefixes,
// brace groups with counts and up/down, held modifiers, {ASC nnn}. The
// result is a list of steps that the system side plays; the only state is
// the modifier bits that carry over from one text to the next.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "automation/KeyNames.h"

namespace kestro {

// Virtual keys the sender presses on its own.
inline constexpr uint8_t kVkReturn = 0x0D;
inline constexpr uint8_t kVkShift = 0x10;
inline constexpr uint8_t kVkControl = 0x11;
inline constexpr uint8_t kVkMenu = 0x12;  // Alt
inline constexpr uint8_t kVkCapital = 0x14;
inline constexpr uint8_t kVkLWin = 0x5B;
inline constexpr uint8_t kVkRWin = 0x5C;
inline constexpr uint8_t kVkNumpad0 = 0x60;

// Modifier bits. A one-shot modifier applies to the next key only; a held
// one stays down until its {...UP} group, across texts.
inline constexpr uint16_t kOneShotAlt = 1;
inline constexpr uint16_t kOneShotShift = 2;
inline constexpr uint16_t kOneShotCtrl = 4;
inline constexpr uint16_t kOneShotWin = 8;
inline constexpr uint16_t kHeldAlt = 16;
inline constexpr uint16_t kHeldShift = 32;
inline constexpr uint16_t kHeldCtrl = 64;
inline constexpr uint16_t kHeldLWin = 128;
inline constexpr uint16_t kHeldRWin = 256;
inline constexpr uint16_t kHeldMask = 0x1F0;

struct KeyStep {
    enum class Kind : uint8_t {
        Down,
        Up,
        // `count` times: down, PauseDown, up, Pause.
        Tap,
        // Lifts Ctrl, Alt, Shift and the left Win key where the keyboard
        // has them down and `held` does not hold them, so that a key the
        // user happens to press does not change the typed one.
        ReleaseModifiers,
        PauseDown,  // the time a key is held down
        Pause,      // the time between keys
    };
    Kind kind = Kind::Pause;
    uint8_t vk = 0;
    bool extended = false;  // sent with the extended-key flag
    uint16_t held = 0;      // ReleaseModifiers: the held modifier bits
    uint32_t count = 1;     // Tap
};

using KeySteps = std::vector<KeyStep>;

// Appends the steps of `text` in the Send syntax. `modifierState` holds the
// modifier bits before the text and after it: held modifiers stay, and so
// do one-shot modifiers that the text leaves pending at its end.
void AppendKeySteps(std::string_view text, CharToKey layout, uint16_t& modifierState, KeySteps& out);

// The same with every character typed as itself, "{", "!", "#", "+" and "^"
// included. One-shot modifiers pending from an earlier text still apply to
// the first character.
void AppendRawKeySteps(std::string_view text, CharToKey layout, uint16_t& modifierState, KeySteps& out);

// The steps that release the held modifiers, e.g. at the end of the run.
void AppendHeldModifierRelease(uint16_t& modifierState, KeySteps& out);

}  // namespace kestro
