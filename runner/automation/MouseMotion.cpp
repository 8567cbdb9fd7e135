/*
 * Pure arithmetic for mouse moves: converts pixels to absolute units, normalises glide and drag
 * speeds, computes one glide step per axis, and maps a button name to a button.
 */
#include "automation/MouseMotion.h"

#include "core/Variant.h"

namespace kestro {

namespace {

constexpr int32_t kAbsoluteRange = 65535;
constexpr int32_t kDefaultSpeed = 10;
constexpr int32_t kSlowestSpeed = 100;
constexpr int32_t kShortestStep = 32;

}  // namespace

int32_t ToAbsoluteUnits(int32_t pixel, int32_t edge) {
    // Wide enough that a coordinate far off the screen does not overflow; a
    // screen one pixel wide does not divide by zero.
    int64_t span = edge > 1 ? edge - 1 : 1;
    // For example, pixel 960 with edge 1920 gives 960 * 65535 / 1919 = 32784, plus 1 makes 32785.
    return static_cast<int32_t>(static_cast<int64_t>(pixel) * kAbsoluteRange / span + 1);
}

int32_t GlideSpeed(int32_t speed) { return speed < 0 || speed > kSlowestSpeed ? kDefaultSpeed : speed; }

int32_t DragSpeed(int32_t speed) { return speed < 2 && speed != -1 ? 2 : speed; }

int32_t GlideStep(int32_t present, int32_t target, int32_t speed) {
    if (present == target) return present;
    // A speed below 1 is taken as 1, so the step covers the whole distance.
    if (speed < 1) speed = 1;
    int64_t distance = static_cast<int64_t>(target) - present;
    int64_t step = (distance < 0 ? -distance : distance) / speed;
    // For example, 1000 units at speed 10 step by 100, while 100 units at speed 10 would step by
    // 10, which is raised to 32.
    if (step < kShortestStep) step = kShortestStep;
    if (distance > 0) return present + step >= target ? target : static_cast<int32_t>(present + step);
    return present - step <= target ? target : static_cast<int32_t>(present - step);
}

MouseButton MouseButtonOf(std::string_view name) {
    if (CompareNoCase(name, "right") == 0) return MouseButton::Right;
    if (CompareNoCase(name, "middle") == 0) return MouseButton::Middle;
    return MouseButton::Left;
}

}  // namespace kestro
