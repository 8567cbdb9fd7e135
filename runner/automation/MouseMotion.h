// Mouse moves in the system's absolute units (0 to 65535 across the
// screen), the glide of a move at a given speed, and the buttons by name.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestro {

// The absolute unit of a pixel on a screen whose right (or bottom) edge is
// `edge`: pixel * 65535 / (edge - 1) + 1, which lands on that pixel.
int32_t ToAbsoluteUnits(int32_t pixel, int32_t edge);

// A glide's speed: 1 (one step) to 100 (slowest); anything outside is 10.
// Speed 0 is a jump and never glides.
int32_t GlideSpeed(int32_t speed);

// The speed of the move with the button down in a drag: a drag never
// jumps, so 0 and 1 become 2; -1 stays the default.
int32_t DragSpeed(int32_t speed);

// One step of a glide along one axis: 1/speed of the rest of the way, at
// least 32 units, never past the target. `speed` is a GlideSpeed.
int32_t GlideStep(int32_t present, int32_t target, int32_t speed);

enum class MouseButton { Left, Right, Middle };

// "right" and "middle" in any case; any other text is the left button.
MouseButton MouseButtonOf(std::string_view name);

// A rectangle of screen pixels, edges included.
struct PixelArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The first pixel of `area` whose colour is exactly `colour`, looking
// column by column from the left, each column from the top. An area with
// left > right or top > bottom has no pixel. `read(x, y)` gives a colour.
template <class ReadPixel>
bool FindPixel(const PixelArea& area, int32_t colour, ReadPixel read, int32_t& foundX, int32_t& foundY) {
    for (int64_t x = area.left; x <= area.right; ++x) {
        for (int64_t y = area.top; y <= area.bottom; ++y) {
            if (read(static_cast<int32_t>(x), static_cast<int32_t>(y)) != colour) continue;
            foundX = static_cast<int32_t>(x);
            foundY = static_cast<int32_t>(y);
            return true;
        }
    }
    return false;
}

}  // namespace kestro
