/*
 * Tests the pure helpers behind control commands: the kind a control identifier names, which
 * command words each kind accepts, and the bounds checks for selections, edit line numbers and
 * line extraction. Each test is table-driven or a list of single expectations, so the cases
 * themselves set out what each helper must return.
 */
#include <gtest/gtest.h>

#include <string>

#include "automation/ControlCommandWords.h"

using namespace kestro;

// Case is ignored and the start of the identifier decides, so ComboBoxEx321 is a combo box and
// RichEdit20A1 an edit. Shorter stems such as List1 or Combo1, and other classes, fall to Other.
TEST(ControlCommandWordsTest, KindFromIdentifier) {
    struct Case { const char* identifier; ControlKind kind; };
    const Case cases[] = {
        {"SysTabControl321", ControlKind::TabControl},
        {"systabcontrol321", ControlKind::TabControl},
        {"ComboBox1", ControlKind::ComboBox},
        {"COMBOBOX2", ControlKind::ComboBox},
        {"ComboBoxEx321", ControlKind::ComboBox},
        {"ListBox1", ControlKind::ListBox},
        {"Button3", ControlKind::Button},
        {"Edit1", ControlKind::Edit},
        {"edit1", ControlKind::Edit},
        {"RichEdit20A1", ControlKind::Edit},
        {"RICHEDIT1", ControlKind::Edit},
        {"Static1", ControlKind::Other},
        {"List1", ControlKind::Other},
        {"Combo1", ControlKind::Other},
        {"", ControlKind::Other},
        {"SysListView321", ControlKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(ControlKindOf(c.identifier), c.kind);
    }
}

// Words match whole and ignoring case, and a word the kind does not support resolves to None
// rather than to its action. IsVisible and IsEnabled are accepted for every kind tested, and
// AddString for both ComboBox and ListBox. Shortened or extended words such as GETLIN and GETLINES
// match nothing.
TEST(ControlCommandWordsTest, WordsApplyToTheirKinds) {
    using K = ControlKind;
    using A = ControlAction;
    struct Case { const char* word; K kind; A action; };
    const Case cases[] = {
        {"IsVisible", K::Other, A::IsVisible},
        {"ISENABLED", K::Edit, A::IsEnabled},
        {"isenabled", K::TabControl, A::IsEnabled},
        {"TabLeft", K::TabControl, A::TabLeft},
        {"TABLEFT", K::ListBox, A::None},
        {"TABRIGHT", K::TabControl, A::TabRight},
        {"CurrentTab", K::TabControl, A::CurrentTab},
        {"CURRENTTAB", K::Button, A::None},
        {"SHOWDROPDOWN", K::ComboBox, A::ShowDropDown},
        {"SHOWDROPDOWN", K::ListBox, A::None},
        {"HideDropDown", K::ComboBox, A::HideDropDown},
        {"AddString", K::ComboBox, A::AddString},
        {"ADDSTRING", K::ListBox, A::AddString},
        {"ADDSTRING", K::Edit, A::None},
        {"DELSTRING", K::ListBox, A::DeleteString},
        {"DELSTRING", K::Button, A::None},
        {"FINDSTRING", K::ComboBox, A::FindString},
        {"FINDSTRING", K::Other, A::None},
        {"SetCurrentSelection", K::ListBox, A::SetCurrentSelection},
        {"SETCURRENTSELECTION", K::TabControl, A::None},
        {"GETCURRENTSELECTION", K::ComboBox, A::GetCurrentSelection},
        {"GETCURRENTSELECTION", K::Edit, A::None},
        {"SELECTSTRING", K::ListBox, A::SelectString},
        {"IsChecked", K::Button, A::IsChecked},
        {"CHECK", K::Button, A::Check},
        {"check", K::Button, A::Check},
        {"CHECK", K::Edit, A::None},
        {"UNCHECK", K::Button, A::Uncheck},
        {"GETSELECTED", K::Edit, A::GetSelected},
        {"GETSELECTED", K::Button, A::None},
        {"GETLINECOUNT", K::Edit, A::GetLineCount},
        {"GetCurrentLine", K::Edit, A::GetCurrentLine},
        {"EDITPASTE", K::Edit, A::EditPaste},
        {"EDITPASTE", K::ComboBox, A::None},
        {"GETLINE", K::Edit, A::GetLine},
        {"GETLINE", K::ListBox, A::None},
        {"GETLIN", K::Edit, A::None},
        {"GETLINES", K::Edit, A::None},
        {"CHECKED", K::Button, A::None},
        {"", K::Edit, A::None},
        {"NOSUCHWORD", K::Other, A::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(ResolveControlCommand(c.word, c.kind), c.action);
    }
}

// A selection counts only when start is below end and end stays within the text: 6 to 11 on an
// 11-byte text is accepted, 6 to 12 is not.
TEST(ControlCommandWordsTest, SelectedText) {
    struct Case { const char* text; uint32_t start, end; bool ok; const char* selected; };
    const Case cases[] = {
        {"hello world", 0, 5, true, "hello"},
        {"hello world", 6, 11, true, "world"},   // up to the end of the text
        {"hello world", 4, 7, true, "o w"},
        {"hello world", 3, 3, false, ""},        // a caret, nothing selected
        {"hello world", 5, 2, false, ""},
        {"hello world", 6, 12, false, ""},       // beyond the text
        {"", 0, 0, false, ""},
        {"", 0, 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.start << "-" << c.end);
        // The sentinel shows that a failed call leaves the output untouched.
        std::string selected = "unchanged";
        EXPECT_EQ(SelectedText(c.text, c.start, c.end, selected), c.ok);
        EXPECT_EQ(selected, c.ok ? c.selected : "unchanged");
    }
}

// Line numbers are 1-based and valid from 1 up to the line count.
TEST(ControlCommandWordsTest, EditLines) {
    EXPECT_TRUE(IsEditLine(1, 1));
    EXPECT_TRUE(IsEditLine(3, 3));
    EXPECT_FALSE(IsEditLine(4, 3));
    EXPECT_FALSE(IsEditLine(0, 3));
    EXPECT_FALSE(IsEditLine(-1, 3));
    EXPECT_FALSE(IsEditLine(1, 0));  // not an edit control: it answers 0 lines
}

// Returns text from a start offset for at most the given length. Offset 7 with length 5 gives
// three, while an offset below zero or at or past the 12-byte end gives empty text.
TEST(ControlCommandWordsTest, LineOfText) {
    const std::string text = "one\r\n\r\nthree";
    EXPECT_EQ(LineOfText(text, 0, 3), "one");
    EXPECT_EQ(LineOfText(text, 5, 0), "");
    EXPECT_EQ(LineOfText(text, 7, 5), "three");
    EXPECT_EQ(LineOfText(text, 7, 9), "three");  // a length beyond the text
    EXPECT_EQ(LineOfText(text, 12, 1), "");
    EXPECT_EQ(LineOfText(text, -1, 3), "");
    const std::string longLine(40000, 'x');
    // A request for 40000 bytes is capped at 32768.
    EXPECT_EQ(LineOfText(longLine, 0, 40000).size(), 32768u);
    EXPECT_EQ(LineOfText(longLine, 39999, 1), "x");
}
