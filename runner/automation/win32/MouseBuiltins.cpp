// The mouse driven as system input in absolute units, and pixels read from
// the screen. Coordinates are screen coordinates, or relative to the active
// window's rectangle (frame included) when the option says so.
#include "automation/win32/MouseBuiltins.h"

#include <windows.h>

#include <iterator>

#include "automation/MouseMotion.h"
#include "automation/win32/ScreenPoints.h"
#include "automation/win32/ThreadInput.h"
#include "core/ErrorReporter.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

constexpr uint32_t kGlideStepMs = 20;
// A handler does not know where its call stands in the line, so its fatal
// errors are shown without a marker.
constexpr int32_t kNoMarker = -1;

ScreenOffset OriginOf(bool screenCoordinates) {
    return screenCoordinates ? ScreenOffset{} : ActiveWindowOrigin();
}

// Script coordinates are any 32-bit values: the sum wraps as the system's
// own arithmetic would rather than overflow.
int32_t Shift(int32_t value, int32_t by) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(by));
}

void Pause(Engine& engine, int32_t ms) {
    if (ms > 0) engine.host.Sleep(static_cast<uint32_t>(ms));
}

void MoveEvent(int32_t x, int32_t y) {
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, static_cast<DWORD>(x), static_cast<DWORD>(y), 0, 0);
}

// A move to x, y: a jump at speed 0, else a glide of 20 ms steps that
// slows as it nears the target.
void MouseMoveTo(Engine& engine, int32_t x, int32_t y, int32_t speed) {
    ScreenOffset origin = OriginOf(engine.options.mouseCoordScreen);
    RECT screen{};
    GetWindowRect(GetDesktopWindow(), &screen);
    int32_t targetX = ToAbsoluteUnits(Shift(x, origin.x), screen.right);
    int32_t targetY = ToAbsoluteUnits(Shift(y, origin.y), screen.bottom);
    engine.host.ExpectMessages();
    if (speed == 0) {
        MoveEvent(targetX, targetY);
        return;
    }
    speed = GlideSpeed(speed);
    POINT present{};
    GetCursorPos(&present);
    int32_t atX = ToAbsoluteUnits(present.x, screen.right);
    int32_t atY = ToAbsoluteUnits(present.y, screen.bottom);
    while (atX != targetX || atY != targetY) {
        atX = GlideStep(atX, targetX, speed);
        atY = GlideStep(atY, targetY, speed);
        MoveEvent(atX, atY);
        engine.host.Sleep(kGlideStepMs);
    }
}

// One press or release at the cursor. Swapped buttons are not taken into
// account: "left" is the primary button's event.
void MouseButtonEvent(Engine& engine, std::string_view button, bool down) {
    DWORD flags = 0;
    switch (MouseButtonOf(button)) {
    case MouseButton::Right: flags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
    case MouseButton::Middle: flags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
    case MouseButton::Left: flags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
    }
    mouse_event(flags, 0, 0, 0, 0);
    engine.host.ExpectMessages();
}

void SetPair(Variant& result, int32_t first, int32_t second) {
    SubscriptList size;
    size.Push(2);
    result.Dimension(size);
    SubscriptList index;
    index.Push(0);
    result.Element(index)->SetInt(first);
    index.Clear();
    index.Push(1);
    result.Element(index)->SetInt(second);
}

int MouseMove(Engine& engine, ArgList& args, Variant&) {
    int32_t speed = args.count() > 2 ? args.at(2).AsInt() : -1;
    MouseMoveTo(engine, args.at(0).AsInt(), args.at(1).AsInt(), speed);
    return 0;
}

// MouseClick(button [, x, y [, clicks [, speed]]]): a position needs both
// coordinates, so two arguments are a script error.
int MouseClick(Engine& engine, ArgList& args, Variant&) {
    if (args.count() == 2) return ReportError(engine, Msg::ParameterCount, kNoMarker);
    int32_t clicks = args.count() > 3 ? args.at(3).AsInt() : 1;
    if (clicks <= 0) return 0;
    int32_t speed = args.count() > 4 ? args.at(4).AsInt() : -1;
    if (args.count() > 2) MouseMoveTo(engine, args.at(1).AsInt(), args.at(2).AsInt(), speed);
    const std::string& button = args.at(0).AsString();
    for (int32_t i = 0; i < clicks; ++i) {
        MouseButtonEvent(engine, button, true);
        Pause(engine, engine.options.mouseClickDownDelay);
        MouseButtonEvent(engine, button, false);
        Pause(engine, engine.options.mouseClickDelay);
    }
    return 0;
}

int MouseClickDrag(Engine& engine, ArgList& args, Variant&) {
    int32_t speed = args.count() > 5 ? args.at(5).AsInt() : -1;
    MouseMoveTo(engine, args.at(1).AsInt(), args.at(2).AsInt(), speed);
    const std::string& button = args.at(0).AsString();
    MouseButtonEvent(engine, button, true);
    Pause(engine, engine.options.mouseClickDragDelay);
    MouseMoveTo(engine, args.at(3).AsInt(), args.at(4).AsInt(), DragSpeed(speed));
    Pause(engine, engine.options.mouseClickDragDelay);
    MouseButtonEvent(engine, button, false);
    Pause(engine, engine.options.mouseClickDelay);
    return 0;
}

int MouseDown(Engine& engine, ArgList& args, Variant&) {
    MouseButtonEvent(engine, args.at(0).AsString(), true);
    return 0;
}

int MouseUp(Engine& engine, ArgList& args, Variant&) {
    MouseButtonEvent(engine, args.at(0).AsString(), false);
    return 0;
}

int MouseGetPos(Engine& engine, ArgList&, Variant& result) {
    POINT at{};
    GetCursorPos(&at);
    ScreenOffset origin = OriginOf(engine.options.mouseCoordScreen);
    SetPair(result, Shift(at.x, -origin.x), Shift(at.y, -origin.y));
    return 0;
}

// The position of the cursor that the window under the mouse shows among
// the standard cursors; the result stays 1 for any other cursor.
int MouseGetCursor(Engine&, ArgList&, Variant& result) {
    static const LPCSTR kCursorIds[] = {
        IDC_APPSTARTING, IDC_ARROW, IDC_CROSS, IDC_HELP, IDC_IBEAM, IDC_ICON, IDC_NO, IDC_SIZE,
        IDC_SIZEALL, IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE, IDC_UPARROW, IDC_WAIT,
    };
    POINT at{};
    GetCursorPos(&at);
    HWND under = WindowFromPoint(at);
    HCURSOR cursor = nullptr;
    {
        // The cursor is a property of the thread that owns the window.
        ThreadInputAttachment attached(under);
        cursor = GetCursor();
    }
    if (cursor == nullptr) return 0;
    for (size_t i = 0; i < std::size(kCursorIds); ++i) {
        if (LoadCursorA(nullptr, kCursorIds[i]) != cursor) continue;
        result.SetInt(static_cast<int32_t>(i));
        break;
    }
    return 0;
}

int PixelGetColor(Engine& engine, ArgList& args, Variant& result) {
    ScreenOffset origin = OriginOf(engine.options.pixelCoordScreen);
    ScreenDc screen;
    if (!screen) {
        engine.SetError(1);
        return 0;
    }
    result.SetInt(screen.Pixel(Shift(args.at(0).AsInt(), origin.x), Shift(args.at(1).AsInt(), origin.y)));
    return 0;
}

// PixelSearch(left, top, right, bottom, colour): the first pixel of exactly
// that colour, column by column; @error 1 when there is none.
int PixelSearch(Engine& engine, ArgList& args, Variant& result) {
    ScreenOffset origin = OriginOf(engine.options.pixelCoordScreen);
    PixelArea area{Shift(args.at(0).AsInt(), origin.x), Shift(args.at(1).AsInt(), origin.y),
                   Shift(args.at(2).AsInt(), origin.x), Shift(args.at(3).AsInt(), origin.y)};
    ScreenDc screen;
    int32_t x = 0, y = 0;
    if (!screen || !FindPixel(area, args.at(4).AsInt(), [&](int32_t px, int32_t py) { return screen.Pixel(px, py); },
                              x, y)) {
        engine.SetError(1);
        return 0;
    }
    SetPair(result, Shift(x, -origin.x), Shift(y, -origin.y));
    return 0;
}

constexpr BuiltinRegistration kMouseBuiltins[] = {
    {"MouseMove", MouseMove},
    {"MouseClick", MouseClick},
    {"MouseClickDrag", MouseClickDrag},
    {"MouseDown", MouseDown},
    {"MouseUp", MouseUp},
    {"MouseGetPos", MouseGetPos},
    {"MouseGetCursor", MouseGetCursor},
    {"PixelGetColor", PixelGetColor},
    {"PixelSearch", PixelSearch},
};

}  // namespace

std::span<const BuiltinRegistration> MouseBuiltins() { return kMouseBuiltins; }

}  // namespace kestro
