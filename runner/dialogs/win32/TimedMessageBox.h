// A system message box that closes itself after a time-out.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kestro {

// The button pressed, as MessageBoxA gives it, or -1 when the time-out
// closed the box. A time-out of 0 shows the box without one.
int ShowMessageBoxWithTimeout(const std::string& text, const std::string& title, UINT type, uint32_t timeoutMs);

}  // namespace kestro
