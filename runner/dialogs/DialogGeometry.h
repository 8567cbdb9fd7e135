// What the dialog built-ins' windows have in common: where a window goes, the
// style bits they use and the frame sizes the system reports.
#pragma once

#include <cstdint>

namespace kestro {

// A window's place and size, as the system's move and create calls take it.
struct Bounds {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const Bounds&) const = default;
};

// Style bits of the system's windows and static controls.
namespace style {
inline constexpr uint32_t kPopup = 0x80000000;
inline constexpr uint32_t kChild = 0x40000000;
inline constexpr uint32_t kVisible = 0x10000000;
inline constexpr uint32_t kDisabled = 0x08000000;
inline constexpr uint32_t kCaption = 0x00C00000;  // border and dialog frame
inline constexpr uint32_t kBorder = 0x00800000;
inline constexpr uint32_t kExTopmost = 0x00000008;
inline constexpr uint32_t kTextLeft = 0x0;
inline constexpr uint32_t kTextCenter = 0x1;
inline constexpr uint32_t kTextRight = 0x2;
}  // namespace style

// Frame sizes of the system, in pixels.
struct FrameMetrics {
    int32_t cxBorder = 0;
    int32_t cyBorder = 0;
    int32_t cxDlgFrame = 0;
    int32_t cyDlgFrame = 0;
    int32_t cyCaption = 0;
    int32_t cxEdge = 0;
    int32_t cyEdge = 0;
};

// How a pop-up window of the dialog built-ins is made.
struct PopupShape {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    Bounds bounds;
};

}  // namespace kestro
