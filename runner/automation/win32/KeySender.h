// Key strokes sent as system input to whatever has the focus, or posted to
// one control.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "engine/FamilyState.h"

namespace kestro {

class Engine;

// What the sender keeps for the run: the modifier bits that carry over from
// one text to the next, and the control of the last text sent to one.
class KeySender final : public FamilyState {
public:
    KeySender() = default;
    // A modifier still held when the run ends is released, so that the
    // keyboard is not left with Ctrl or Alt down.
    ~KeySender() override;
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    uint16_t modifierState = 0;
    HWND targetWindow = nullptr;
};

enum class SendMode { Keys, Raw };

// Sends `text` in the Send syntax (or every character as itself), as system
// input when `target` is null, else posted to that control with the input
// shared with its thread for the length of the text. Caps Lock is off
// while it sends when the option says so, and comes back afterwards.
void SendKeys(Engine& engine, std::string_view text, HWND target, SendMode mode);

// Switches Caps Lock on or off; returns whether it was on.
bool SetCapslock(Engine& engine, bool on);

}  // namespace kestro
