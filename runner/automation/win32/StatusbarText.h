// Reading the parts of another program's status bar.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kestro {

// The number of parts the bar reports.
int32_t StatusbarPartCount(HWND bar);

// The text of part `part` (from 1), read through a buffer in the bar's own
// process; at most 4094 characters. False when the part is out of range or
// the buffer cannot be had. `isNT`: the NT family of systems.
bool ReadStatusbarPart(HWND bar, int32_t part, bool isNT, std::string& text);

}  // namespace kestro
