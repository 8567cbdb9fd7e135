// The facts of the window info program in words: the fields of its window,
// the lines of its list, and ready script lines that name what it shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "InfoFacts.h"

namespace kestro {

// A string expression of the language whose value is `text`: in double
// quotes (single ones when that saves doubling), line breaks, tabs and
// other control characters joined in as @CR, @LF, @TAB and Chr(n).
std::string ScriptLiteral(std::string_view text);

// The title and text arguments that find the window: its title, or for an
// untitled window the first text it shows; "" when neither names it (an
// empty title and text would name the active window instead).
std::string WindowArguments(const WindowFacts& window);

// A line that waits for the window, or for a control of it a line that
// reads its text (the first part of the first status bar); "" when no
// arguments name the window or no identifier reaches the control.
std::string WindowWaitLine(const WindowFacts& window);
std::string ControlReadLine(const WindowFacts& window, const ControlFacts& control);
// The control's line when there is one, else the window's, else a note.
std::string ReadyLine(const WindowFacts& window, const ControlFacts* control);

// Fields: "100, 100, 640, 480"; "632, 434"; "0x000200A4"; "255 (0x0000FF)".
std::string PlacementText(const Placement& place);
std::string PairText(int32_t a, int32_t b);
std::string HandleText(uint64_t handle);
std::string ColourText(int32_t colour);
std::string ProcessText(const WindowFacts& window);
// "visible, active, always on top; found by its title".
std::string WindowStateText(const WindowFacts& window);
// "visible, enabled" or "hidden, disabled", with "password field".
std::string ControlStateText(const ControlFacts& control);
std::string ControlIdentifierText(const ControlFacts& control);
// A status bar's parts: "1 "Ready" | 2 "Part two"".
std::string PartsText(const ControlFacts& control);

// One line of the list each, "window KEY=VALUE ..." and "control KEY=VALUE
// ...": texts in double quotes with escapes (\n, \", \\, \xNN), so every
// line holds one window or control.
std::string ListWindowLine(const WindowFacts& window);
std::string ListControlLine(const WindowFacts& window, const ControlFacts& control);

}  // namespace kestro
