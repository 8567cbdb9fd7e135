// The splash window: what SplashImageOn and SplashTextOn ask for, and the
// window, text style and font that follow from it.
#pragma once

#include <cstdint>
#include <string>

#include "core/ArgList.h"
#include "dialogs/DialogGeometry.h"

namespace kestro {

enum class SplashKind { Image, Text };

// One splash call's arguments. `content` is the picture's file or the text.
struct SplashRequest {
    std::string title;
    std::string content;
    int32_t width = 500;
    int32_t height = 400;
    int32_t x = -1;  // -1: centred
    int32_t y = -1;
    bool hasOptions = false;
    int32_t options = 0;
    // Text splashes only: "" keeps the system's face.
    std::string fontFace;
    int32_t pointSize = 12;
    int32_t weight = 400;
};

// Option bits.
namespace splash {
inline constexpr int32_t kNoTitle = 1;
inline constexpr int32_t kNotOnTop = 2;
inline constexpr int32_t kTextLeft = 4;
inline constexpr int32_t kTextRight = 8;
}  // namespace splash

SplashRequest ReadSplashArgs(const ArgList& args, SplashKind kind);

// The window and its text's style (only a text splash uses that). Without
// options (or with -1) the size is the client area's and the frame is added
// to it; any other options take it as the window's size, also when the
// title bar stays.
struct SplashShape {
    PopupShape window;
    uint32_t textStyle = 0;
};
SplashShape ShapeSplash(const SplashRequest& request, const FrameMetrics& metrics, int32_t screenRight,
                        int32_t screenBottom);

// A font as the system's font maker takes it: a negative height is the
// characters' height in pixels.
struct FontChoice {
    std::string face;
    int32_t height = 0;
    int32_t weight = 400;
};

// The height in pixels of a font of `points` on a screen of `pixelsPerInch`.
int32_t FontHeight(int32_t pixelsPerInch, int32_t points);

// The splash text's font: the request's face, size and weight where they are
// usable, the system's face otherwise.
FontChoice SplashFont(const SplashRequest& request, const std::string& systemFace, int32_t pixelsPerInch);

}  // namespace kestro
