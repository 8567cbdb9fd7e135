// Text rules of the form program that need no system calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestro {

// Removes trailing spaces and tabs, then leading spaces, tabs, line feeds,
// vertical tabs and carriage returns.
std::string TrimValue(const std::string& text);

// Decimal floating text, truncated toward zero and kept to its low 32 bits.
// Only decimal notation is read: "0x10" reads as 0, "inf" as 0.
int32_t ParseFormNumber(const std::string& text);

// The result text never grows past this many characters.
constexpr size_t kMaxResultText = 65535;

// A text longer than kMaxResultText loses whole lines at its end.
std::string CutAtLineBoundary(std::string text);

// On a display no one sees (KESTRO_DISPLAY=hidden) the form is written to
// standard error: a first line naming it, then its controls' texts, one a
// line; and a note when it is still open after kFormStillWaitsMs.
bool DisplayIsHidden(const std::string& value);
constexpr unsigned kFormStillWaitsMs = 5000;
std::string FormShownText(const std::string& title, const std::vector<std::string>& texts);
std::string FormStillWaitsText(const std::string& title);

}  // namespace kestro
