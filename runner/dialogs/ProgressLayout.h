// The progress window: what ProgressOn and ProgressSet ask for, the window's
// shape and the places of its three controls.
#pragma once

#include <cstdint>
#include <string>

#include "core/ArgList.h"
#include "dialogs/DialogGeometry.h"

namespace kestro {

struct ProgressRequest {
    std::string title;
    std::string mainText;
    std::string subText;
    int32_t x = -1;  // -1: centred in the work area
    int32_t y = -1;
    int32_t options = 0;
};

ProgressRequest ReadProgressArgs(const ArgList& args);

// Options 1 and 3 drop the title bar and fix the size; 2 and 3 drop the
// always-on-top state; other values change nothing.
PopupShape ShapeProgress(const ProgressRequest& request, const FrameMetrics& metrics, int32_t workRight,
                         int32_t workBottom);

// The texts are wider than the window, which clips them.
struct ProgressControls {
    Bounds mainText;
    Bounds bar;
    Bounds subText;
};
ProgressControls LayOutProgress(int32_t clientWidth);

inline constexpr int32_t kProgressRangeLow = 0;
inline constexpr int32_t kProgressRangeHigh = 100;
inline constexpr int32_t kProgressMainPoints = 12;
inline constexpr int32_t kProgressMainWeight = 600;

// What one ProgressSet call changes.
struct ProgressUpdate {
    bool setPosition = false;
    int32_t position = 0;
    // An empty sub text leaves the old one; a main text given replaces the
    // old one even when empty.
    bool setSubText = false;
    std::string subText;
    bool setMainText = false;
    std::string mainText;
};

ProgressUpdate ReadProgressSetArgs(const ArgList& args);

}  // namespace kestro
