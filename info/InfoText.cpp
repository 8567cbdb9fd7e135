/*
 * Turns gathered facts about a window, a control and the mouse point into the info program's
 * words: state texts, one-line key=value list entries, and a script line that reaches the same
 * window or control. ScriptLiteral builds script text by splitting at control characters and
 * quoting each plain piece. WindowArguments names a window by its title, or else by the start of
 * its first text. The line builders fall back from a control read to a window wait, and then to a
 * comment.
 */
#include "InfoText.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "automation/TraceText.h"
#include "automation/WindowMatch.h"

namespace kestro {

namespace {

// Texts of the list are whole: as long as a window text can be.
std::string Quoted(std::string_view text) { return TraceQuote(text, kWindowTextBuffer); }

// Example: Hex(0x1A2B, 8) gives 0x00001A2B. digits is only a minimum width, so wider values keep
// all their digits.
std::string Hex(uint64_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// A character a literal cannot hold as it is: its name in the language.
std::string ControlCharacter(unsigned char c) {
    switch (c) {
    case '\r': return "@CR";
    case '\n': return "@LF";
    case '\t': return "@TAB";
    // Every other control character becomes Chr with its decimal code; byte 7, for example, gives
    // Chr(7).
    default: return "Chr(" + std::to_string(c) + ")";
    }
}

// Bytes from 0x80 up are not control characters and stay inside the quotes.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// One piece of plain characters in quotes: the quote character that the
// piece holds fewer of, that one doubled.
std::string QuotedPiece(std::string_view piece) {
    size_t doubles = 0, singles = 0;
    for (char c : piece) {
        doubles += c == '"' ? 1 : 0;
        singles += c == '\'' ? 1 : 0;
    }
    // Ties go to double quotes. Example: He said "it's" holds two double quotes and one single
    // quote, so it becomes 'He said "it''s"'.
    char quote = singles < doubles ? '\'' : '"';
    std::string out(1, quote);
    for (char c : piece) {
        if (c == quote) out += quote;
        out += c;
    }
    out += quote;
    return out;
}

// What names an untitled window: the start of the first line of the
// first text it shows (the text test looks for a part of a text).
constexpr size_t kNamingTextChars = 60;

// Without a line break the whole text is taken before being cut to kNamingTextChars characters.
std::string_view FirstText(std::string_view text) {
    std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    return first.substr(0, kNamingTextChars);
}

// Joins the words whose flag is set, with the separator only between them; when no flag is set the
// result is empty.
std::string Words(std::initializer_list<std::pair<bool, const char*>> words, const char* separator) {
    std::string out;
    for (const auto& [on, word] : words) {
        if (!on) continue;
        if (!out.empty()) out += separator;
        out += word;
    }
    return out;
}

std::string ListPlacement(const Placement& place) {
    return std::to_string(place.x) + "," + std::to_string(place.y) + "," + std::to_string(place.width) + "," +
           std::to_string(place.height);
}

}  // namespace

// Example: a, tab, b gives "a" & @TAB & "b". CR followed by LF gives @CR & @LF, with no empty
// quotes between them, because flush skips empty pieces.
std::string ScriptLiteral(std::string_view text) {
    if (text.empty()) return "\"\"";
    std::string out;
    size_t start = 0;
    auto flush = [&](size_t end) {
        if (end == start) return;
        if (!out.empty()) out += " & ";
        out += QuotedPiece(text.substr(start, end - start));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsControl(c)) continue;
        flush(i);
        if (!out.empty()) out += " & ";
        out += ControlCharacter(c);
        start = i + 1;
    }
    flush(text.size());
    return out;
}

// A titled window is named by its title and an empty text, and an untitled one by an empty title
// and its first text. An empty result tells callers that nothing names the window.
std::string WindowArguments(const WindowFacts& window) {
    if (!window.title.empty()) return ScriptLiteral(window.title) + ", \"\"";
    std::string_view first = FirstText(window.text);
    if (first.empty()) return {};
    return "\"\", " + ScriptLiteral(first);
}

std::string WindowWaitLine(const WindowFacts& window) {
    std::string arguments = WindowArguments(window);
    if (arguments.empty()) return {};
    return "WinWait(" + arguments + ", 5)";
}

std::string ControlReadLine(const WindowFacts& window, const ControlFacts& control) {
    std::string arguments = WindowArguments(window);
    if (arguments.empty() || control.identifier.empty()) return {};
    // StatusbarGetText reads the first status bar of the window, part by part.
    if (control.statusBar && control.identifier == "msctls_statusbar321")
        return "StatusbarGetText(" + arguments + ", 1)";
    // Any other control, including a status bar under another identifier, is read by its
    // identifier.
    return "ControlGetText(" + arguments + ", " + ScriptLiteral(control.identifier) + ")";
}

// Tries a control read line first, then a window wait, and last a comment line starting with a
// semicolon.
std::string ReadyLine(const WindowFacts& window, const ControlFacts* control) {
    if (control != nullptr) {
        std::string line = ControlReadLine(window, *control);
        if (!line.empty()) return line;
    }
    std::string line = WindowWaitLine(window);
    if (!line.empty()) return line;
    return "; no title or text names this window (a script reaches it only as the active window)";
}

std::string PlacementText(const Placement& place) {
    return std::to_string(place.x) + ", " + std::to_string(place.y) + ", " + std::to_string(place.width) + ", " +
           std::to_string(place.height);
}

std::string PairText(int32_t a, int32_t b) { return std::to_string(a) + ", " + std::to_string(b); }

std::string HandleText(uint64_t handle) { return Hex(handle, 8); }

// -1 marks an unreadable point. Any other value shows in decimal and as six hex digits, for
// example 65280 (0x00FF00).
std::string ColourText(int32_t colour) {
    if (colour == -1) return "-1 (the point cannot be read)";
    return std::to_string(colour) + " (" + Hex(static_cast<uint32_t>(colour), 6) + ")";
}

// An empty process name shows as a question mark, and the pid is shown even then.
std::string ProcessText(const WindowFacts& window) {
    std::string name = window.processName.empty() ? "?" : window.processName;
    return name + " (pid " + std::to_string(window.processId) + ")";
}

std::string WindowStateText(const WindowFacts& window) {
    // Exactly one of visible and hidden always appears, followed by the set flags in this order.
    std::string out = Words({{window.visible, "visible"},
                             {!window.visible, "hidden"},
                             {window.minimized, "minimised"},
                             {window.maximized, "maximised"},
                             {window.active, "active"},
                             {window.onTop, "always on top"},
                             {!window.answers, "not answering"}},
                            ", ");
    // foundByTitle means something only for a titled window, so an untitled one says untitled
    // instead.
    if (window.title.empty()) return out + "; untitled";
    return out + (window.foundByTitle ? "; found by its title" : "; another window comes first by this title");
}

std::string ControlStateText(const ControlFacts& control) {
    return Words({{control.visible, "visible"},
                  {!control.visible, "hidden"},
                  {control.enabled, "enabled"},
                  {!control.enabled, "disabled"},
                  {control.password, "password field"}},
                 ", ");
}

std::string ControlIdentifierText(const ControlFacts& control) {
    if (!control.identifier.empty()) return control.identifier;
    return "(none: no identifier of class " + control.className + " reaches it)";
}

std::string PartsText(const ControlFacts& control) {
    std::string out;
    // Parts are numbered from 1 and joined by " | ".
    for (size_t i = 0; i < control.parts.size(); ++i) {
        if (i > 0) out += " | ";
        out += std::to_string(i + 1) + " " + Quoted(control.parts[i]);
    }
    return out;
}

// Fields are key=value pairs separated by spaces. The state words have no spaces and are joined by
// bare commas, so state stays one token.
std::string ListWindowLine(const WindowFacts& window) {
    std::string line = "window title=" + Quoted(window.title);
    line += " class=" + Quoted(window.className);
    line += " handle=" + HandleText(window.handle);
    line += " pos=" + ListPlacement(window.place);
    line += " client=" + std::to_string(window.clientWidth) + "," + std::to_string(window.clientHeight);
    line += " state=" + Words({{window.visible, "visible"},
                               {!window.visible, "hidden"},
                               {window.minimized, "minimised"},
                               {window.maximized, "maximised"},
                               {window.active, "active"},
                               {window.onTop, "ontop"},
                               {!window.answers, "hung"}},
                              ",");
    line += std::string(" found-by-title=") + (window.foundByTitle ? "yes" : "no");
    line += " process=" + Quoted(window.processName);
    line += " pid=" + std::to_string(window.processId);
    line += " text=" + Quoted(window.text);
    return line;
}

// The handle field holds the window's handle, not the control's. A status bar's parts follow as
// part1, part2 and so on.
std::string ListControlLine(const WindowFacts& window, const ControlFacts& control) {
    std::string line = "control identifier=" + Quoted(control.identifier);
    line += " window=" + Quoted(window.title);
    line += " handle=" + HandleText(window.handle);
    line += " class=" + Quoted(control.className);
    line += " id=" + std::to_string(control.id);
    line += " pos=" + ListPlacement(control.place);
    line += " state=" + Words({{control.visible, "visible"},
                               {!control.visible, "hidden"},
                               {control.enabled, "enabled"},
                               {!control.enabled, "disabled"},
                               {control.password, "password"}},
                              ",");
    line += " text=" + Quoted(control.text);
    for (size_t i = 0; i < control.parts.size(); ++i)
        line += " part" + std::to_string(i + 1) + "=" + Quoted(control.parts[i]);
    return line;
}

}  // namespace kestro
