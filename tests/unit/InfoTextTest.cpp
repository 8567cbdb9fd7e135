/*
 * Tests the texts built from window and control facts. These are script literals that reproduce a
 * text, the line a script would use to wait for or read a window or control, the single fields
 * shown for each, and the one-line list records. Two helpers build the facts that each test copies
 * and changes.
 */
#include <gtest/gtest.h>

#include "InfoText.h"

using namespace kestro;

namespace {

// A visible, active window found by its title, with one line of text.
WindowFacts Notepad() {
    WindowFacts window;
    window.title = "Untitled - Notepad";
    window.className = "Notepad";
    window.handle = 0x1005E;
    window.place = {0, 0, 729, 546};
    window.clientWidth = 721;
    window.clientHeight = 500;
    window.visible = true;
    window.active = true;
    window.foundByTitle = true;
    window.processName = "notepad.exe";
    window.processId = 256;
    window.text = "Ln 1, Col 1\n";
    return window;
}

// Visible and enabled, with every other fact left at its default.
ControlFacts Control(const char* identifier, const char* className, const char* text) {
    ControlFacts control;
    control.identifier = identifier;
    control.className = className;
    control.text = text;
    control.visible = true;
    control.enabled = true;
    return control;
}

}  // namespace

// A literal gives back its text when the script reads it: quotes doubled
// (or the other quote taken), control characters joined in by name.
TEST(InfoTextTest, ScriptLiteral) {
    struct Case { const char* text; const char* literal; };
    // Text holding a double quote goes in single quotes, and when it holds both kinds the single
    // quote is doubled. A control character with no name is joined as Chr(n), and percent signs
    // stay as they are.
    const Case cases[] = {
        {"Untitled - Notepad", "\"Untitled - Notepad\""},
        {"", "\"\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's", "\"it's\""},
        {"\"it's\"", "'\"it''s\"'"},
        {"a\r\nb", "\"a\" & @CR & @LF & \"b\""},
        {"\ttab", "@TAB & \"tab\""},
        {"bell\x07", "\"bell\" & Chr(7)"},
        {"100% %PATH%", "\"100% %PATH%\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScriptLiteral(c.text), c.literal);
    }
}

TEST(InfoTextTest, ReadyLines) {
    WindowFacts notepad = Notepad();
    ControlFacts edit = Control("Edit1", "Edit", "");
    EXPECT_EQ(WindowWaitLine(notepad), "WinWait(\"Untitled - Notepad\", \"\", 5)");
    // An ordinary control is read by its identifier; without a control, the window's wait line
    // stands in.
    EXPECT_EQ(ReadyLine(notepad, &edit), "ControlGetText(\"Untitled - Notepad\", \"\", \"Edit1\")");
    EXPECT_EQ(ReadyLine(notepad, nullptr), "WinWait(\"Untitled - Notepad\", \"\", 5)");
    ControlFacts bar = Control("msctls_statusbar321", "msctls_statusbar32", "Ln 1, Col 1");
    bar.statusBar = true;
    // A status bar with identifier msctls_statusbar321 is read as part 1 through StatusbarGetText.
    // Under another identifier the same bar falls back to ControlGetText.
    EXPECT_EQ(ReadyLine(notepad, &bar), "StatusbarGetText(\"Untitled - Notepad\", \"\", 1)");
    bar.identifier = "msctls_statusbar322";
    EXPECT_EQ(ReadyLine(notepad, &bar), "ControlGetText(\"Untitled - Notepad\", \"\", \"msctls_statusbar322\")");
    // A control no identifier reaches: the window's line.
    ControlFacts unreachable = Control("", "ComboBoxEx32", "");
    EXPECT_EQ(ReadyLine(notepad, &unreachable), "WinWait(\"Untitled - Notepad\", \"\", 5)");
    // An untitled window is named by the start of its first text; an empty
    // title and text would name the active window instead.
    WindowFacts untitled = notepad;
    untitled.title = "";
    untitled.text = "Total: 3\r\nmore\nOK\n";
    // The text is cut at the first CR or LF ("Total: 3"), and a longer first line is cut to 60
    // characters.
    EXPECT_EQ(WindowWaitLine(untitled), "WinWait(\"\", \"Total: 3\", 5)");
    untitled.text = std::string(100, 'x') + "\n";
    EXPECT_EQ(WindowWaitLine(untitled), "WinWait(\"\", \"" + std::string(60, 'x') + "\", 5)");
    untitled.text = "";
    // With neither title nor text there is no wait line, and ReadyLine gives a script comment
    // instead.
    EXPECT_EQ(WindowWaitLine(untitled), "");
    EXPECT_EQ(ReadyLine(untitled, &edit),
              "; no title or text names this window (a script reaches it only as the active window)");
}

TEST(InfoTextTest, Fields) {
    // Colours show as decimal and then six hex digits, with -1 meaning the point could not be
    // read. Handles show as eight hex digits.
    EXPECT_EQ(ColourText(255), "255 (0x0000FF)");
    EXPECT_EQ(ColourText(16711680), "16711680 (0xFF0000)");
    EXPECT_EQ(ColourText(-1), "-1 (the point cannot be read)");
    EXPECT_EQ(HandleText(0x1005E), "0x0001005E");
    EXPECT_EQ(PlacementText({-4, 10, 640, 480}), "-4, 10, 640, 480");
    WindowFacts notepad = Notepad();
    EXPECT_EQ(ProcessText(notepad), "notepad.exe (pid 256)");
    EXPECT_EQ(WindowStateText(notepad), "visible, active; found by its title");
    notepad.visible = false;
    notepad.minimized = true;
    notepad.onTop = true;
    notepad.active = false;
    notepad.foundByTitle = false;
    // State words list visibility first, then minimised, on top and active. After a semicolon
    // comes how the search by title went.
    EXPECT_EQ(WindowStateText(notepad), "hidden, minimised, always on top; another window comes first by this title");
    ControlFacts password = Control("Edit3", "Edit", "");
    password.password = true;
    password.enabled = false;
    EXPECT_EQ(ControlStateText(password), "visible, disabled, password field");
    // For a control that no identifier reaches, the text names its class instead.
    EXPECT_EQ(ControlIdentifierText(Control("", "ComboBoxEx32", "")),
              "(none: no identifier of class ComboBoxEx32 reaches it)");
    ControlFacts bar = Control("msctls_statusbar321", "msctls_statusbar32", "Ready");
    bar.parts = {"Ready", "Part \"two\"", ""};
    // Parts are numbered from 1 and quoted with backslash escapes, and empty parts are kept.
    EXPECT_EQ(PartsText(bar), "1 \"Ready\" | 2 \"Part \\\"two\\\"\" | 3 \"\"");
}

// One line a window or control, whatever its texts hold.
TEST(InfoTextTest, ListLines) {
    WindowFacts notepad = Notepad();
    EXPECT_EQ(ListWindowLine(notepad),
              "window title=\"Untitled - Notepad\" class=\"Notepad\" handle=0x0001005E pos=0,0,729,546 "
              "client=721,500 state=visible,active found-by-title=yes process=\"notepad.exe\" pid=256 "
              "text=\"Ln 1, Col 1\\n\"");
    ControlFacts edit = Control("Edit2", "Edit", "line one\r\nline \"two\"");
    edit.id = 1002;
    edit.place = {10, 42, 225, 80};
    // The text's CR, LF and quotes are written as \r, \n and \" so the record stays on one line.
    EXPECT_EQ(ListControlLine(notepad, edit),
              "control identifier=\"Edit2\" window=\"Untitled - Notepad\" handle=0x0001005E class=\"Edit\" "
              "id=1002 pos=10,42,225,80 state=visible,enabled text=\"line one\\r\\nline \\\"two\\\"\"");
    ControlFacts bar = Control("msctls_statusbar321", "msctls_statusbar32", "Ln 1, Col 1");
    bar.parts = {"Ln 1, Col 1", ""};
    std::string line = ListControlLine(notepad, bar);
    // Status bar parts follow the text as part1, part2 and so on, empty ones included.
    EXPECT_TRUE(line.ends_with(" text=\"Ln 1, Col 1\" part1=\"Ln 1, Col 1\" part2=\"\"")) << line;
    // A text of any length stays whole and on one line.
    edit.text = std::string(5000, 'x') + "\n";
    line = ListControlLine(notepad, edit);
    // The record holds no newline, and the 5000 characters appear uncut before the escaped \n.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find(std::string(5000, 'x') + "\\n\""), std::string::npos);
}
