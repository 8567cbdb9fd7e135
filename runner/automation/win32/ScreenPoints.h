// Points of the screen as the mouse and pixel built-ins see them: where
// coordinates relative to the active window start, and the screen's pixels.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kestro {

struct ScreenOffset {
    int32_t x = 0;
    int32_t y = 0;
};

// Where relative coordinates start: the top-left corner of the active
// window's rectangle (frame included), or 0,0 when there is none.
inline ScreenOffset ActiveWindowOrigin() {
    RECT rect;
    HWND active = GetForegroundWindow();
    if (active == nullptr || !GetWindowRect(active, &rect)) return {};
    return {rect.left, rect.top};
}

// The device context of the whole screen, released on every path.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() {
        if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
    }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;

    explicit operator bool() const { return dc_ != nullptr; }
    // A point that cannot be read gives CLR_INVALID, the integer -1.
    int32_t Pixel(int32_t x, int32_t y) const { return static_cast<int32_t>(GetPixel(dc_, x, y)); }

private:
    HDC dc_;
};

}  // namespace kestro
