#include "automation/win32/KeySender.h"

#include <optional>

#include "automation/KeyStrokes.h"
#include "automation/win32/ThreadInput.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

int16_t KeyOfCharacter(char c) { return VkKeyScanA(c); }

// One key event. Keys of the global set (modifiers, Caps Lock, the Windows
// and media keys) always go as system input: a control reads them from
// the keyboard state, not from its messages.
void KeyEvent(HWND target, uint8_t vk, bool extended, bool up) {
    UINT scan = MapVirtualKeyA(vk, 0);
    if (target != nullptr && !IsGlobalKey(vk)) {
        uint32_t flags = (scan << 16) | 1u;
        if (extended) flags |= 0x01000000u;
        if (up) flags |= 0xC0000000u;
        PostMessageA(target, up ? WM_KEYUP : WM_KEYDOWN, vk, static_cast<LPARAM>(flags));
        return;
    }
    DWORD eventFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    keybd_event(vk, static_cast<BYTE>(scan), eventFlags, 0);
}

bool KeyIsDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0 || (GetKeyState(vk) & 0x8000) != 0; }

// Plays the steps with the delays of the options.
class StepPlayer {
public:
    StepPlayer(Engine& engine, HWND target)
        : engine_(engine), target_(target), keyDelay_(engine.options.sendKeyDelay),
          keyDownDelay_(engine.options.sendKeyDownDelay) {}

    void Play(const KeySteps& steps) {
        for (const KeyStep& step : steps) Play(step);
    }

    void Play(const KeyStep& step) {
        switch (step.kind) {
        case KeyStep::Kind::Down: KeyEvent(target_, step.vk, step.extended, false); break;
        case KeyStep::Kind::Up: KeyEvent(target_, step.vk, step.extended, true); break;
        case KeyStep::Kind::Tap:
            for (uint32_t i = 0; i < step.count; ++i) Tap(step.vk, step.extended);
            break;
        case KeyStep::Kind::ReleaseModifiers: ReleaseModifiers(step.held); break;
        case KeyStep::Kind::PauseDown: Pause(keyDownDelay_); break;
        case KeyStep::Kind::Pause: Pause(keyDelay_); break;
        }
    }

    void Tap(uint8_t vk, bool extended) {
        KeyEvent(target_, vk, extended, false);
        Pause(keyDownDelay_);
        KeyEvent(target_, vk, extended, true);
        Pause(keyDelay_);
    }

private:
    void ReleaseModifiers(uint16_t held) {
        static constexpr struct {
            uint8_t vk;
            uint16_t heldBit;
        } kModifierKeys[] = {{kVkControl, kHeldCtrl}, {kVkMenu, kHeldAlt}, {kVkShift, kHeldShift}, {kVkLWin, kHeldLWin}};
        for (const auto& key : kModifierKeys)
            if (!(held & key.heldBit) && KeyIsDown(key.vk)) KeyEvent(target_, key.vk, IsExtendedKey(key.vk), true);
    }

    // A delay of 0 does not sleep at all.
    void Pause(int32_t ms) {
        if (ms > 0) engine_.host.Sleep(static_cast<uint32_t>(ms));
    }

    Engine& engine_;
    HWND target_;
    int32_t keyDelay_;
    int32_t keyDownDelay_;
};

}  // namespace

KeySender::~KeySender() {
    KeySteps steps;
    AppendHeldModifierRelease(modifierState, steps);
    for (const KeyStep& step : steps) KeyEvent(nullptr, step.vk, step.extended, true);
}

bool SetCapslock(Engine& engine, bool on) {
    bool wasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (wasOn != on) StepPlayer(engine, nullptr).Tap(kVkCapital, false);
    return wasOn;
}

void SendKeys(Engine& engine, std::string_view text, HWND target, SendMode mode) {
    KeySender& sender = engine.Family<KeySender>();
    sender.targetWindow = target;
    KeySteps steps;
    if (mode == SendMode::Raw) AppendRawKeySteps(text, KeyOfCharacter, sender.modifierState, steps);
    else AppendKeySteps(text, KeyOfCharacter, sender.modifierState, steps);

    // Shared input lets the control see the modifiers sent as system input.
    std::optional<ThreadInputAttachment> attached;
    if (target != nullptr) attached.emplace(target);
    bool storeCapslock = engine.options.sendStoreCapslock;
    bool capslockWasOn = storeCapslock && SetCapslock(engine, false);
    StepPlayer(engine, target).Play(steps);
    if (storeCapslock) SetCapslock(engine, capslockWasOn);
    engine.host.ExpectMessages();
}

}  // namespace kestro
