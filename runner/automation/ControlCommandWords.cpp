/*
 * Maps a script's control identifier to a control kind by its class-name prefix, and a command
 * word to the action it names for that kind. Both tables are scanned in order and the first match
 * wins. Also cuts the selected text, or one line, out of an edit control's whole text, checking
 * the bounds before taking any substring.
 */
#include "automation/ControlCommandWords.h"

#include <algorithm>

#include "core/Variant.h"

namespace kestro {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

struct KindPrefix {
    std::string_view prefix;
    ControlKind kind;
};

// Matching is by prefix only, so "ComboBoxEx321" also counts as ComboBox, and "Edit…" and
// "RichEdit…" both give Edit; an identifier that starts with none of these is Other.
constexpr KindPrefix kKindPrefixes[] = {
    {"SysTabControl32", ControlKind::TabControl},
    {"ComboBox", ControlKind::ComboBox},
    {"ListBox", ControlKind::ListBox},
    {"Button", ControlKind::Button},
    {"Edit", ControlKind::Edit},
    {"RichEdit", ControlKind::Edit},
};

// Kinds as bits, so one entry can apply to several.
constexpr uint32_t Bit(ControlKind kind) { return 1u << static_cast<uint32_t>(kind); }
// All bits are set, so these entries hold for Other as well as for every named kind.
constexpr uint32_t kAnyKind = ~0u;
constexpr uint32_t kTab = Bit(ControlKind::TabControl);
constexpr uint32_t kCombo = Bit(ControlKind::ComboBox);
// Bit(ComboBox) is 1 << 2 = 4 and Bit(ListBox) is 1 << 3 = 8, so kLists is 12 and list words
// accept either kind.
constexpr uint32_t kLists = Bit(ControlKind::ComboBox) | Bit(ControlKind::ListBox);
constexpr uint32_t kButton = Bit(ControlKind::Button);
constexpr uint32_t kEdit = Bit(ControlKind::Edit);

struct CommandWord {
    std::string_view word;
    uint32_t kinds;
    ControlAction action;
};

// Tried in this order; the first entry whose word and kind both hold wins.
constexpr CommandWord kCommandWords[] = {
    {"ISVISIBLE", kAnyKind, ControlAction::IsVisible},
    {"ISENABLED", kAnyKind, ControlAction::IsEnabled},
    {"TABLEFT", kTab, ControlAction::TabLeft},
    {"TABRIGHT", kTab, ControlAction::TabRight},
    {"CURRENTTAB", kTab, ControlAction::CurrentTab},
    {"SHOWDROPDOWN", kCombo, ControlAction::ShowDropDown},
    {"HIDEDROPDOWN", kCombo, ControlAction::HideDropDown},
    {"ADDSTRING", kLists, ControlAction::AddString},
    {"DELSTRING", kLists, ControlAction::DeleteString},
    {"FINDSTRING", kLists, ControlAction::FindString},
    {"SETCURRENTSELECTION", kLists, ControlAction::SetCurrentSelection},
    {"GETCURRENTSELECTION", kLists, ControlAction::GetCurrentSelection},
    {"SELECTSTRING", kLists, ControlAction::SelectString},
    {"ISCHECKED", kButton, ControlAction::IsChecked},
    {"CHECK", kButton, ControlAction::Check},
    {"UNCHECK", kButton, ControlAction::Uncheck},
    {"GETSELECTED", kEdit, ControlAction::GetSelected},
    {"GETLINECOUNT", kEdit, ControlAction::GetLineCount},
    {"GETCURRENTLINE", kEdit, ControlAction::GetCurrentLine},
    {"EDITPASTE", kEdit, ControlAction::EditPaste},
    {"GETLINE", kEdit, ControlAction::GetLine},
};

}  // namespace

ControlKind ControlKindOf(std::string_view identifier) {
    for (const KindPrefix& entry : kKindPrefixes) {
        if (StartsWithNoCase(identifier, entry.prefix)) return entry.kind;
    }
    return ControlKind::Other;
}

ControlAction ResolveControlCommand(std::string_view word, ControlKind kind) {
    // A word that exists but not for this kind falls through like an unknown one: "CHECK" on an
    // Edit tests kButton (16) & Bit(Edit) (32) = 0 and ends as None.
    for (const CommandWord& entry : kCommandWords) {
        if ((entry.kinds & Bit(kind)) != 0 && CompareNoCase(word, entry.word) == 0) return entry.action;
    }
    return ControlAction::None;
}

bool SelectedText(std::string_view text, uint32_t start, uint32_t end, std::string& selected) {
    // A reversed or empty selection, or an end past the text, fails. Otherwise substr stays in
    // range: start 2 and end 5 on "abcdef" give "cde".
    if (start >= end || end > text.size()) return false;
    selected.assign(text.substr(start, end - start));
    return true;
}

std::string_view LineOfText(std::string_view text, int64_t start, int64_t length) {
    // A negative start, a length of zero or less, or a start at or past the end gives "". The
    // count is capped at kEditLineLimit, and substr clips it to what remains: start 4 and length
    // 10 on "abcdef" give "ef".
    if (start < 0 || length <= 0 || static_cast<uint64_t>(start) >= text.size()) return {};
    size_t count = static_cast<size_t>(std::min<int64_t>(length, kEditLineLimit));
    return text.substr(static_cast<size_t>(start), count);
}

}  // namespace kestro
