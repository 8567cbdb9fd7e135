// The window of the info program: always on top, it shows what lies under
// the mouse as the built-ins see it, until the display is frozen.
#pragma once

#include <windows.h>

#include <string>

#include "win32/ProcessNames.h"

namespace kestro {

inline constexpr char kInfoTitle[] = "Kestro Window Info";
inline constexpr char kInfoClass[] = "KestroWindowInfo";

// Shows the window and runs its messages until it is closed; the exit code.
int RunInfoWindow(HINSTANCE instance);

}  // namespace kestro
