/*
 * Maps brace names to a virtual key or a special action through one fixed table, sorts virtual
 * keys into the extended and global sets, and parses hot-key texts. FindKeyName is the one lookup
 * into the table, used by ParseHotkey here and by the keystroke writer. An entry's value is a
 * virtual key only for the Plain kind and a KeyAction byte otherwise, so callers check the kind
 * first.
 */
#include "automation/KeyNames.h"

#include "core/Variant.h"

namespace kestro {

namespace {

constexpr KeyName Plain(std::string_view name, uint8_t vk) { return {name, KeyNameKind::Plain, vk}; }
constexpr KeyName Special(std::string_view name, KeyAction a) {
    // Stored as a byte so both kinds share the value field; SendSpecial casts it back to
    // KeyAction.
    return {name, KeyNameKind::Special, static_cast<uint8_t>(a)};
}

// BROWSER_FAVORTIES is spelt so: scripts already use that name.
constexpr KeyName kKeyNames[] = {
    Plain("ALT", 0x12), Plain("BACKSPACE", 0x08), Plain("BS", 0x08), Plain("DEL", 0x2E),
    Plain("DELETE", 0x2E), Plain("DOWN", 0x28), Plain("END", 0x23), Plain("ENTER", 0x0D),
    Plain("ESC", 0x1B), Plain("ESCAPE", 0x1B),
    Plain("F1", 0x70), Plain("F2", 0x71), Plain("F3", 0x72), Plain("F4", 0x73), Plain("F5", 0x74),
    Plain("F6", 0x75), Plain("F7", 0x76), Plain("F8", 0x77), Plain("F9", 0x78), Plain("F10", 0x79),
    Plain("F11", 0x7A), Plain("F12", 0x7B),
    Plain("HOME", 0x24), Plain("INS", 0x2D), Plain("INSERT", 0x2D), Plain("LEFT", 0x25),
    Plain("PGDN", 0x22), Plain("PGUP", 0x21), Plain("RIGHT", 0x27), Plain("SPACE", 0x20),
    Plain("TAB", 0x09), Plain("UP", 0x26), Plain("PRINTSCREEN", 0x2C), Plain("LWIN", 0x5B),
    Plain("RWIN", 0x5C), Plain("SCROLLLOCK", 0x91), Plain("NUMLOCK", 0x90), Plain("CTRLBREAK", 0x03),
    Plain("PAUSE", 0x13), Plain("CAPSLOCK", 0x14),
    Plain("NUMPAD0", 0x60), Plain("NUMPAD1", 0x61), Plain("NUMPAD2", 0x62), Plain("NUMPAD3", 0x63),
    Plain("NUMPAD4", 0x64), Plain("NUMPAD5", 0x65), Plain("NUMPAD6", 0x66), Plain("NUMPAD7", 0x67),
    Plain("NUMPAD8", 0x68), Plain("NUMPAD9", 0x69),
    Plain("NUMPADMULT", 0x6A), Plain("NUMPADADD", 0x6B), Plain("NUMPADSUB", 0x6D),
    Plain("NUMPADDOT", 0x6E), Plain("NUMPADDIV", 0x6F), Plain("APPSKEY", 0x5D),
    Plain("LCTRL", 0xA2), Plain("RCTRL", 0xA3), Plain("LALT", 0xA4), Plain("RALT", 0xA5),
    Plain("LSHIFT", 0xA0), Plain("RSHIFT", 0xA1), Plain("SLEEP", 0x5F),
    Plain("BROWSER_BACK", 0xA6), Plain("BROWSER_FORWARD", 0xA7), Plain("BROWSER_REFRESH", 0xA8),
    Plain("BROWSER_STOP", 0xA9), Plain("BROWSER_SEARCH", 0xAA), Plain("BROWSER_FAVORTIES", 0xAB),
    Plain("BROWSER_HOME", 0xAC), Plain("VOLUME_MUTE", 0xAD), Plain("VOLUME_DOWN", 0xAE),
    Plain("VOLUME_UP", 0xAF), Plain("MEDIA_NEXT", 0xB0), Plain("MEDIA_PREV", 0xB1),
    Plain("MEDIA_STOP", 0xB2), Plain("MEDIA_PLAY_PAUSE", 0xB3), Plain("LAUNCH_MAIL", 0xB4),
    Plain("LAUNCH_MEDIA", 0xB5), Plain("LAUNCH_APP1", 0xB6), Plain("LAUNCH_APP2", 0xB7),
    Special("NUMPADENTER", KeyAction::NumpadEnter), Special("CTRLDOWN", KeyAction::CtrlDown),
    Special("CTRLUP", KeyAction::CtrlUp), Special("ALTDOWN", KeyAction::AltDown),
    Special("ALTUP", KeyAction::AltUp), Special("SHIFTDOWN", KeyAction::ShiftDown),
    Special("SHIFTUP", KeyAction::ShiftUp), Special("LWINDOWN", KeyAction::LWinDown),
    Special("LWINUP", KeyAction::LWinUp), Special("RWINDOWN", KeyAction::RWinDown),
    Special("RWINUP", KeyAction::RWinUp), Special("ASC", KeyAction::Asc),
};
// Adding or removing an entry without changing the header's kKeyNameCount stops the build here.
static_assert(std::size(kKeyNames) == kKeyNameCount);

// Both bounds are inclusive: 0xA6 to 0xB7 spans BROWSER_BACK through LAUNCH_APP2 in the table.
bool InRange(uint8_t vk, uint8_t low, uint8_t high) { return vk >= low && vk <= high; }

}  // namespace

// Scans linearly in table order, and the first match without regard to case wins; aliases such as
// BS and BACKSPACE are separate entries with the same value.
const KeyName* FindKeyName(std::string_view name) {
    for (const KeyName& entry : kKeyNames)
        if (CompareNoCase(entry.name, name) == 0) return &entry;
    return nullptr;
}

// True for the table's INS, DEL, HOME, END, PGUP, PGDN, the four arrows, NUMPADDIV, APPSKEY, both
// Win keys, RCTRL, RALT, SLEEP and the browser-to-launch block; StepWriter sets the extended flag
// from this.
bool IsExtendedKey(uint8_t vk) {
    switch (vk) {
    case 0x2D: case 0x2E: case 0x23: case 0x28: case 0x22: case 0x25: case 0x27: case 0x24:
    case 0x26: case 0x21: case 0x6F: case 0x5D: case 0x5B: case 0x5C: case 0xA5: case 0xA3:
    case 0x5F:
        return true;
    default:
        return InRange(vk, 0xA6, 0xB7);
    }
}

// True for Shift, Ctrl and Alt both generic and sided, both Win keys, Caps Lock, APPSKEY, SLEEP
// and the same browser-to-launch block.
bool IsGlobalKey(uint8_t vk) {
    switch (vk) {
    case 0x10: case 0xA0: case 0xA1: case 0x12: case 0xA4: case 0xA5: case 0x11: case 0xA2:
    case 0xA3: case 0x5B: case 0x5C: case 0x5D: case 0x14: case 0x5F:
        return true;
    default:
        return InRange(vk, 0xA6, 0xB7);
    }
}

bool ParseHotkey(std::string_view text, CharToKey charToKey, Hotkey& out) {
    // Reset so that no flag from an earlier parse survives in out.
    out = Hotkey{};
    size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') out.shift = true;
        else if (c == '^') out.ctrl = true;
        else if (c == '!') out.alt = true;
        else if (c == '#') out.win = true;
        else break;
    }
    char c = i < text.size() ? text[i] : '\0';
    if (c == '{') {
        size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        // Text after the first '}' is never read, so '^{F5}x' parses the same as '^{F5}'.
        const KeyName* entry = FindKeyName(text.substr(i + 1, close - i - 1));
        if (!entry || entry->kind != KeyNameKind::Plain) return false;
        out.vk = entry->value;
    } else {
        uint16_t key = static_cast<uint16_t>(charToKey(c));
        out.vk = static_cast<uint8_t>(key & 0xFF);
        // The layout's shift state adds to the prefixes: a character typed with Shift sets shift
        // even without '+'.
        uint8_t state = static_cast<uint8_t>(key >> 8);
        if (state & 1) out.shift = true;
        if (state & 2) out.ctrl = true;
        if (state & 4) out.alt = true;
    }
    bool plainKey = InRange(out.vk, 0x30, 0x39) || InRange(out.vk, 0x41, 0x5A);
    // A digit or letter key needs Ctrl, Alt or Win, so '+1' is refused while '#1' and '^a' pass; a
    // named key such as '{F1}' passes with no modifier.
    return !(plainKey && !out.ctrl && !out.alt && !out.win);
}

}  // namespace kestro
