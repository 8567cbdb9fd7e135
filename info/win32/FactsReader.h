// The facts of windows, controls and screen points, read the way the
// built-ins read them: the same searches, texts and pixels.
#pragma once

#include <windows.h>

#include <vector>

#include "InfoFacts.h"
#include "win32/ProcessNames.h"

namespace kestro {

// The top-level window that `window` belongs to.
HWND TopLevelOf(HWND window);

WindowFacts ReadWindowFacts(HWND window, ProcessNames& processes);

// A control of `window` with the facts the list and the fields show.
struct Control {
    HWND handle = nullptr;
    ControlFacts facts;
};

// Every descendant of `window`, in the order the control built-ins count
// them. Texts are read only when the window answers.
std::vector<Control> ReadControls(HWND window, bool answers);
// The one descendant `control`; false when it is none of them.
bool ReadControl(HWND window, HWND control, bool answers, Control& out);

// The control under a screen point: the smallest visible descendant of
// `window` whose rectangle holds the point; null when there is none.
HWND ControlAt(HWND window, POINT point);

PointFacts ReadPointFacts(POINT point);

}  // namespace kestro
