// The command words of ControlCommand and which kinds of control they apply
// to. The kind is judged from the identifier the script gave, not from the
// control itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

enum class ControlKind : uint8_t { Other, TabControl, ComboBox, ListBox, Button, Edit };

// By the identifier's first characters, without regard to case:
// "SysTabControl32", "ComboBox", "ListBox", "Button", "Edit" or "RichEdit".
ControlKind ControlKindOf(std::string_view identifier);

enum class ControlAction : uint8_t {
    IsVisible, IsEnabled,
    TabLeft, TabRight, CurrentTab,
    ShowDropDown, HideDropDown,
    AddString, DeleteString, FindString, SetCurrentSelection, GetCurrentSelection, SelectString,
    IsChecked, Check, Uncheck,
    GetSelected, GetLineCount, GetCurrentLine, EditPaste, GetLine,
    // An unknown word, or a word that does not apply to this kind of
    // control: @error 1.
    None,
};

// The word is compared without regard to case (A-Z folded).
ControlAction ResolveControlCommand(std::string_view word, ControlKind kind);

// The selected text of an edit control, from its whole text and the
// selection's start and end; false when nothing is selected or the
// selection does not lie within the text.
bool SelectedText(std::string_view text, uint32_t start, uint32_t end, std::string& selected);

// "GETLINE" takes a 1-based line number; an edit control is asked only for
// a line it has (a single-line control has one).
inline bool IsEditLine(int32_t line, int32_t lineCount) { return line >= 1 && line <= lineCount; }

// A line of an edit control comes back whole up to this many characters.
inline constexpr uint16_t kEditLineLimit = 32768;

// Line `length` characters long from `start` in an edit control's whole
// text, cut to kEditLineLimit; "" when it lies outside the text.
std::string_view LineOfText(std::string_view text, int64_t start, int64_t length);

}  // namespace kestro
