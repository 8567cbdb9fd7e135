#include "automation/KeyStrokes.h"

#include <climits>
#include <iterator>

#include "core/Variant.h"

namespace kestro {

namespace {

// A one-shot modifier, its held twin and its key, in the order the keys
// go down; they come up in the reverse order.
struct Modifier {
    uint16_t oneShot;
    uint16_t held;
    uint8_t vk;
};
constexpr Modifier kModifiers[] = {
    {kOneShotCtrl, kHeldCtrl, kVkControl},
    {kOneShotAlt, kHeldAlt, kVkMenu},
    {kOneShotShift, kHeldShift, kVkShift},
    {kOneShotWin, kHeldLWin, kVkLWin},
};

// The held modifiers that the {...DOWN} and {...UP} groups press and lift.
struct HeldAction {
    KeyAction down;
    KeyAction up;
    uint16_t bit;
    uint8_t vk;
};
constexpr HeldAction kHeldActions[] = {
    {KeyAction::CtrlDown, KeyAction::CtrlUp, kHeldCtrl, kVkControl},
    {KeyAction::AltDown, KeyAction::AltUp, kHeldAlt, kVkMenu},
    {KeyAction::ShiftDown, KeyAction::ShiftUp, kHeldShift, kVkShift},
    {KeyAction::LWinDown, KeyAction::LWinUp, kHeldLWin, kVkLWin},
    {KeyAction::RWinDown, KeyAction::RWinUp, kHeldRWin, kVkRWin},
};

enum class Direction { Both, DownOnly, UpOnly };

// The text between a brace group's braces: a name, then after a space an
// argument that is "up", "down" or a repeat count.
struct BraceGroup {
    std::string_view name;
    std::string_view argument;
    Direction direction = Direction::Both;
    uint32_t count = 1;
};

// Leading decimal digits with an optional sign; a count that is not above
// 0 is 1, and one beyond the integer range is cut to it.
uint32_t RepeatCount(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) value = INT32_MAX;
    }
    return negative || value == 0 ? 1 : static_cast<uint32_t>(value);
}

BraceGroup ParseBraceGroup(std::string_view group) {
    BraceGroup parsed;
    size_t space = group.find(' ');
    if (space == std::string_view::npos) {
        parsed.name = group;
        return parsed;
    }
    parsed.name = group.substr(0, space);
    size_t start = group.find_first_not_of(" \t", space);
    parsed.argument = start == std::string_view::npos ? std::string_view() : group.substr(start);
    if (CompareNoCase(parsed.argument, "up") == 0) parsed.direction = Direction::UpOnly;
    else if (CompareNoCase(parsed.argument, "down") == 0) parsed.direction = Direction::DownOnly;
    else parsed.count = RepeatCount(parsed.argument);
    return parsed;
}

class StepWriter {
public:
    StepWriter(CharToKey layout, uint16_t& state, KeySteps& out) : layout_(layout), state_(state), out_(out) {}

    void Down(uint8_t vk, bool extended = false) { Add(KeyStep::Kind::Down, vk, extended); }
    void Up(uint8_t vk, bool extended = false) { Add(KeyStep::Kind::Up, vk, extended); }
    void Tap(uint8_t vk, bool extended, uint32_t count) {
        KeyStep step{KeyStep::Kind::Tap, vk, extended || IsExtendedKey(vk)};
        step.count = count;
        out_.push_back(step);
    }

    // One key with the one-shot modifiers around it; `shiftState` is the
    // layout's shift state of a character (1 Shift, 2 Ctrl, 4 Alt).
    void SendKey(uint8_t vk, uint32_t count, uint8_t shiftState) {
        PrepareModifiers(shiftState);
        for (const Modifier& m : kModifiers)
            if (state_ & m.oneShot) Down(m.vk);
        out_.push_back(KeyStep{KeyStep::Kind::PauseDown});
        Tap(vk, false, count);
        for (auto m = std::rbegin(kModifiers); m != std::rend(kModifiers); ++m)
            if (state_ & m->oneShot) Up(m->vk);
        out_.push_back(KeyStep{KeyStep::Kind::Pause});
    }

    // A character the layout has no key for types nothing: pressing the
    // layout's "no key" answer would only press all three modifiers.
    void SendChar(char c, uint32_t count) {
        int16_t key = layout_(c);
        if (key == -1) return;
        SendKey(static_cast<uint8_t>(key & 0xFF), count, static_cast<uint8_t>((key >> 8) & 0xFF));
    }

    void SendBraceGroup(std::string_view group) {
        // An empty group types nothing.
        if (group.empty()) return;
        BraceGroup parsed = ParseBraceGroup(group);
        const KeyName* entry = FindKeyName(parsed.name);
        if (entry == nullptr) SendCharOfGroup(group[0], parsed);
        else if (entry->kind == KeyNameKind::Plain) SendNamedKey(entry->value, parsed);
        else SendSpecial(static_cast<KeyAction>(entry->value), parsed);
    }

    void ClearOneShots() { state_ &= kHeldMask; }

private:
    void Add(KeyStep::Kind kind, uint8_t vk, bool extended) {
        out_.push_back(KeyStep{kind, vk, extended || IsExtendedKey(vk)});
    }

    void PrepareModifiers(uint8_t shiftState) {
        if (shiftState & 1) state_ |= kOneShotShift;
        if (shiftState & 2) state_ |= kOneShotCtrl;
        if (shiftState & 4) state_ |= kOneShotAlt;
        // A held modifier is not pressed again.
        for (const Modifier& m : kModifiers)
            if ((state_ & m.oneShot) && (state_ & m.held)) state_ &= static_cast<uint16_t>(~m.oneShot);
        KeyStep release{KeyStep::Kind::ReleaseModifiers};
        release.held = state_ & kHeldMask;
        out_.push_back(release);
    }

    void SendCharOfGroup(char c, const BraceGroup& group) {
        if (group.direction == Direction::Both) {
            SendChar(c, group.count);
            return;
        }
        int16_t key = layout_(c);
        if (key == -1) return;
        uint8_t vk = static_cast<uint8_t>(key & 0xFF);
        if (group.direction == Direction::DownOnly) Down(vk);
        else Up(vk);
    }

    void SendNamedKey(uint8_t vk, const BraceGroup& group) {
        if (group.direction == Direction::DownOnly) Down(vk);
        else if (group.direction == Direction::UpOnly) Up(vk);
        else SendKey(vk, group.count, 0);
    }

    void SendSpecial(KeyAction action, const BraceGroup& group) {
        if (action == KeyAction::Asc) return SendAsc(group.argument);
        if (action == KeyAction::NumpadEnter) return SendNumpadEnter(group);
        for (const HeldAction& held : kHeldActions) {
            if (action == held.down && !(state_ & held.bit)) {
                state_ |= held.bit;
                Down(held.vk);
            } else if (action == held.up && (state_ & held.bit)) {
                state_ &= static_cast<uint16_t>(~held.bit);
                Up(held.vk);
            }
        }
    }

    // The character of a code typed as Alt held over the numeric-pad digits.
    // Alt comes up at the end even when {ALTDOWN} held it before.
    void SendAsc(std::string_view digits) {
        if (!(state_ & kHeldAlt)) {
            state_ |= kHeldAlt;
            Down(kVkMenu);
        }
        // Only digits have a numeric-pad key; anything else would press an
        // unrelated key with Alt down.
        for (char d : digits)
            if (d >= '0' && d <= '9') Tap(static_cast<uint8_t>(kVkNumpad0 + (d - '0')), false, 1);
        if (state_ & kHeldAlt) {
            state_ &= static_cast<uint16_t>(~kHeldAlt);
            Up(kVkMenu);
        }
    }

    // The numeric pad's Enter is Enter with the extended flag; one press
    // whatever the count, without the one-shot modifiers.
    void SendNumpadEnter(const BraceGroup& group) {
        if (group.direction == Direction::DownOnly) Down(kVkReturn, true);
        else if (group.direction == Direction::UpOnly) Up(kVkReturn, true);
        else Tap(kVkReturn, true, 1);
    }

    CharToKey layout_;
    uint16_t& state_;
    KeySteps& out_;
};

}  // namespace

void AppendKeySteps(std::string_view text, CharToKey layout, uint16_t& modifierState, KeySteps& out) {
    StepWriter writer(layout, modifierState, out);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '!': modifierState |= kOneShotAlt; continue;
        case '#': modifierState |= kOneShotWin; continue;
        case '+': modifierState |= kOneShotShift; continue;
        case '^': modifierState |= kOneShotCtrl; continue;
        case '{': {
            // A "{" with no "}" after it is typed as itself.
            size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos) {
                writer.SendChar('{', 1);
            } else {
                writer.SendBraceGroup(text.substr(i + 1, close - i - 1));
                i = close;
            }
            break;
        }
        default:
            writer.SendChar(c, 1);
            break;
        }
        writer.ClearOneShots();
    }
}

void AppendRawKeySteps(std::string_view text, CharToKey layout, uint16_t& modifierState, KeySteps& out) {
    StepWriter writer(layout, modifierState, out);
    for (char c : text) {
        writer.SendChar(c, 1);
        writer.ClearOneShots();
    }
}

void AppendHeldModifierRelease(uint16_t& modifierState, KeySteps& out) {
    StepWriter writer(nullptr, modifierState, out);
    for (const HeldAction& held : kHeldActions) {
        if (!(modifierState & held.bit)) continue;
        modifierState &= static_cast<uint16_t>(~held.bit);
        writer.Up(held.vk);
    }
}

}  // namespace kestro
