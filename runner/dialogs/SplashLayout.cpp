/*
 * Reads SplashImageOn and SplashTextOn arguments into a SplashRequest, falling back to defaults
 * for -1 and out-of-range values. From the options and frame metrics it then derives the window's
 * style, size and place, and the text font's face and pixel height. ShapeSplash does its size sums
 * in unsigned 32-bit arithmetic and Centre works in 64 bits, so script sizes near the limits do
 * not overflow.
 */
#include "dialogs/SplashLayout.h"

#include <limits>

namespace kestro {

namespace {

// Face names longer than this are cut.
constexpr size_t kMaxFaceLength = 63;
constexpr int32_t kMinPointSize = 6;
constexpr int32_t kMaxWeight = 1000;

int32_t Centre(int32_t edge, int32_t size) {
    return static_cast<int32_t>((static_cast<int64_t>(edge) - size) / 2);
}

}  // namespace

SplashRequest ReadSplashArgs(const ArgList& args, SplashKind kind) {
    SplashRequest r;
    int n = args.count();
    r.title = args.at(0).AsString();
    r.content = args.at(1).AsString();
    // A size of -1 keeps the 500 by 400 default.
    if (n >= 3 && args.at(2).AsInt() != -1) r.width = args.at(2).AsInt();
    if (n >= 4 && args.at(3).AsInt() != -1) r.height = args.at(3).AsInt();
    if (n >= 5) r.x = args.at(4).AsInt();
    if (n >= 6) r.y = args.at(5).AsInt();
    if (n >= 7) {
        r.hasOptions = true;
        // An options value of -1 still counts as given but becomes 0, which later adds the frame
        // just as no options do.
        r.options = args.at(6).AsInt() == -1 ? 0 : args.at(6).AsInt();
    }
    // Image splashes ignore the font arguments.
    if (kind != SplashKind::Text) return r;
    if (n >= 8) r.fontFace = args.at(7).AsString().substr(0, kMaxFaceLength);
    // Point sizes below 6 keep 12, and weights outside 0 to 1000 keep 400.
    if (n >= 9 && args.at(8).AsInt() >= kMinPointSize) r.pointSize = args.at(8).AsInt();
    if (n >= 10 && args.at(9).AsInt() >= 0 && args.at(9).AsInt() <= kMaxWeight) r.weight = args.at(9).AsInt();
    return r;
}

SplashShape ShapeSplash(const SplashRequest& request, const FrameMetrics& metrics,
                        int32_t screenRight, int32_t screenBottom) {
    SplashShape shape;
    PopupShape& w = shape.window;
    w.style = style::kPopup | style::kDisabled | style::kCaption;
    w.exStyle = style::kExTopmost;
    // Sizes come from the script and may be anything: sums wrap rather
    // than overflow.
    uint32_t width = static_cast<uint32_t>(request.width);
    uint32_t height = static_cast<uint32_t>(request.height);
    shape.textStyle = style::kTextCenter;
    const int32_t options = request.options;
    if (request.hasOptions) {
        if (options & splash::kTextRight) shape.textStyle = style::kTextRight;
        // Left and right together give centred text: options 12 centre, 4 aligns left and 8 aligns
        // right.
        if (options & splash::kTextLeft)
            shape.textStyle = options & splash::kTextRight ? style::kTextCenter : style::kTextLeft;
        if (options & splash::kNotOnTop) w.exStyle = 0;
        if (options & splash::kNoTitle) {
            w.style = style::kPopup | style::kDisabled | style::kBorder;
            width += 2u * static_cast<uint32_t>(metrics.cxBorder);
            height += 2u * static_cast<uint32_t>(metrics.cyBorder);
        }
    }
    // Only options 0 (none given, or -1) add the frame: 500 by 400 with cxDlgFrame and cyDlgFrame
    // of 3 and cyCaption of 23 becomes 506 by 429.
    if (options == 0) {
        width += 2u * static_cast<uint32_t>(metrics.cxDlgFrame);
        height += static_cast<uint32_t>(metrics.cyCaption) + 2u * static_cast<uint32_t>(metrics.cyDlgFrame);
    }
    w.bounds.width = static_cast<int32_t>(width);
    w.bounds.height = static_cast<int32_t>(height);
    w.bounds.x = request.x == -1 ? Centre(screenRight, w.bounds.width) : request.x;
    w.bounds.y = request.y == -1 ? Centre(screenBottom, w.bounds.height) : request.y;
    return shape;
}

int32_t FontHeight(int32_t pixelsPerInch, int32_t points) {
    // Dividing by -72 makes the height negative, meaning character pixels: 96 ppi and 12 points
    // give 1152 / -72 = -16.
    int64_t height = static_cast<int64_t>(pixelsPerInch) * points / -72;
    if (height < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (height > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(height);
}

FontChoice SplashFont(const SplashRequest& request, const std::string& systemFace, int32_t pixelsPerInch) {
    FontChoice font;
    font.face = request.fontFace.empty() ? systemFace : request.fontFace;
    font.height = FontHeight(pixelsPerInch, request.pointSize);
    font.weight = request.weight;
    return font;
}

}  // namespace kestro
