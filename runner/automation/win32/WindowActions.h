// Bringing a window to the front and ending a window that will not close.
#pragma once

#include <windows.h>

namespace kestro {

// Restores a minimised window (also one that is already the foreground
// window) and makes it the foreground window, joining the input of the
// threads involved when the system refuses at first.
// Whether it came to the front is not checked.
void ActivateWindow(HWND window);

// Asks the window to close; when its thread does not answer within 500 ms,
// ends its process (never this one).
void ForceCloseWindow(HWND window);

}  // namespace kestro
