// What the window info program shows of a window, a control and the point
// under the mouse: the facts as the built-ins see them, gathered by the
// system's side (win32/FactsReader.cpp) and put into words here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestro {

// Left, top, width and height, as WinGetPos and ControlGetPos give them.
struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct WindowFacts {
    std::string title;
    std::string className;
    uint64_t handle = 0;
    Placement place;  // on the screen
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool active = false;
    bool onTop = false;
    // False when its thread does not answer: its texts were not read.
    bool answers = true;
    // A search by the title alone, under the default options, finds this
    // window first (another window higher in the Z-order may come first).
    bool foundByTitle = false;
    std::string processName;  // "" when it cannot be had
    uint32_t processId = 0;
    // What WinGetText gives, password fields left out.
    std::string text;
};

struct ControlFacts {
    // The identifier that the control built-ins find it by; "" when no
    // identifier reaches it.
    std::string identifier;
    std::string className;
    int32_t id = 0;
    // What ControlGetText gives; never read for a password field.
    std::string text;
    bool password = false;
    Placement place;  // in the window's client area
    bool visible = false;
    bool enabled = false;
    bool statusBar = false;
    std::vector<std::string> parts;  // a status bar's parts, from the first
};

struct PointFacts {
    int32_t screenX = 0;
    int32_t screenY = 0;
    // Relative to the active window's rectangle, as with MouseCoordMode 0.
    int32_t windowX = 0;
    int32_t windowY = 0;
    // As PixelGetColor gives it at the screen point: 0x00BBGGRR, -1 when
    // the point cannot be read.
    int32_t colour = -1;
};

}  // namespace kestro
