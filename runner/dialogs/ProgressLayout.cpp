/*
 * Turns ProgressOn and ProgressSet arguments into plain structs. From frame metrics and the work
 * area's size it derives the progress window's style, bounds and control places, making no system
 * calls.
 */
#include "dialogs/ProgressLayout.h"

namespace kestro {

namespace {

// Option values are compared whole, not as bits, so 3 is its own case and 5 changes nothing.
constexpr int32_t kNoTitle = 1;
constexpr int32_t kNotOnTop = 2;
constexpr int32_t kBoth = 3;

// The width and height of the window made without a title bar.
constexpr int32_t kBareWidth = 300;
constexpr int32_t kBareHeight = 78;

int32_t Centre(int32_t edge, int32_t size) { return (edge - size) / 2; }

}  // namespace

ProgressRequest ReadProgressArgs(const ArgList& args) {
    ProgressRequest r;
    int n = args.count();
    r.title = args.at(0).AsString();
    r.mainText = args.at(1).AsString();
    if (n >= 3) r.subText = args.at(2).AsString();
    if (n >= 4) r.x = args.at(3).AsInt();
    if (n >= 5) r.y = args.at(4).AsInt();
    if (n >= 6) r.options = args.at(5).AsInt();
    return r;
}

PopupShape ShapeProgress(const ProgressRequest& request, const FrameMetrics& metrics, int32_t workRight,
                         int32_t workBottom) {
    PopupShape w;
    w.style = style::kPopup | style::kDisabled | style::kCaption;
    w.exStyle = style::kExTopmost;
    w.bounds.width = 2 * metrics.cxEdge + 300;
    // With cxEdge and cyEdge of 2 and cyCaption of 23, the titled window is 304 by 127.
    w.bounds.height = metrics.cyCaption + 2 * metrics.cyEdge + 100;
    if (request.options == kNoTitle || request.options == kBoth) {
        w.style = style::kPopup | style::kDisabled;
        w.bounds.width = kBareWidth;
        w.bounds.height = kBareHeight;
    }
    if (request.options == kNotOnTop || request.options == kBoth) w.exStyle = 0;
    // Only -1 centres; any other negative coordinate is used as given.
    w.bounds.x = request.x == -1 ? Centre(workRight, w.bounds.width) : request.x;
    w.bounds.y = request.y == -1 ? Centre(workBottom, w.bounds.height) : request.y;
    return w;
}

ProgressControls LayOutProgress(int32_t clientWidth) {
    ProgressControls c;
    // For client width 300, the main text starts at 19, the bar at 20 and the sub text at 20.
    c.mainText = {clientWidth - 281, 4, 1280, 24};
    c.bar = {(clientWidth - 260) / 2, 30, 260, 20};
    c.subText = {clientWidth - 280, 55, 1280, 50};
    return c;
}

ProgressUpdate ReadProgressSetArgs(const ArgList& args) {
    ProgressUpdate u;
    int32_t percent = args.at(0).AsInt();
    // A percent outside 0 to 100, such as 150, is still stored in position, but setPosition stays
    // false.
    u.setPosition = percent >= kProgressRangeLow && percent <= kProgressRangeHigh;
    u.position = percent;
    if (args.count() >= 2 && !args.at(1).AsString().empty()) {
        u.setSubText = true;
        u.subText = args.at(1).AsString();
    }
    if (args.count() >= 3) {
        u.setMainText = true;
        u.mainText = args.at(2).AsString();
    }
    return u;
}

}  // namespace kestro
