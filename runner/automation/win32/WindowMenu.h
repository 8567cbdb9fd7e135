// Choosing a command of a window's menu bar by its captions.
#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace kestro {

// Posts the command that the captions lead to (one per menu level) to the
// window, as choosing it would; false when the window has no menu bar or
// the captions lead to no command.
bool SelectMenuCommand(HWND window, std::span<const std::string> captions);

}  // namespace kestro
