/*
 * Covers splash windows in three stages: reading the built-in's arguments into a SplashRequest,
 * shaping the window from that request plus frame metrics and the screen size, and choosing the
 * font. Each stage takes the previous stage's result, so a default set while reading carries
 * through to the shape and the font.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "DialogTestSupport.h"
#include "dialogs/SplashLayout.h"

using namespace kestro;
using kestro::test::Fill;
using kestro::test::N;
using kestro::test::S;

namespace {

// Frame sizes as a common system reports them.
constexpr FrameMetrics kMetrics{1, 1, 3, 3, 19, 2, 2};

// Fills an argument list from the given values and reads it as a splash of the given kind.
SplashRequest Read(const std::vector<Variant>& values, SplashKind kind = SplashKind::Text) {
    ArgList args;
    Fill(args, values);
    return ReadSplashArgs(args, kind);
}

}  // namespace

// Width and height default to 500 by 400, and -1 keeps the default. The place defaults to -1, -1,
// and a numeric string such as "20" is read as a number. hasOptions turns true once a seventh
// argument is given, even -1, which then counts as 0.
TEST(SplashLayoutTest, ReadsSizesPlacesAndOptions) {
    struct Case {
        const char* name;
        std::vector<Variant> args;
        int32_t width, height, x, y;
        bool hasOptions;
        int32_t options;
    };
    const Case cases[] = {
        {"defaults", {S("t"), S("x")}, 500, 400, -1, -1, false, 0},
        {"-1 keeps the default size", {S("t"), S("x"), N(-1), N(-1)}, 500, 400, -1, -1, false, 0},
        {"a width alone", {S("t"), S("x"), N(300)}, 300, 400, -1, -1, false, 0},
        {"a place", {S("t"), S("x"), N(300), N(200), N(10), S("20")}, 300, 200, 10, 20, false, 0},
        {"options -1 count as 0", {S("t"), S("x"), N(-1), N(-1), N(-1), N(-1), N(-1)}, 500, 400, -1, -1, true, 0},
        {"options", {S("t"), S("x"), N(-1), N(-1), N(-1), N(-1), N(3)}, 500, 400, -1, -1, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashRequest r = Read(c.args);
        EXPECT_EQ(r.title, "t");
        EXPECT_EQ(r.content, "x");
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.hasOptions, c.hasOptions);
        EXPECT_EQ(r.options, c.options);
    }
}

// Arguments eight to ten are face, points and weight. Points below 6 become 12, and a weight
// outside 0 to 1000 becomes 400. An empty face is kept, and a face longer than 63 characters is
// cut to 63.
TEST(SplashLayoutTest, ReadsTheFontWhereItIsUsable) {
    struct Case {
        const char* name;
        Variant face, size, weight;
        std::string expectedFace;
        int32_t pointSize, weightValue;
    };
    const std::string longFace(70, 'f');
    const Case cases[] = {
        {"all usable", S("Courier New"), N(20), N(700), "Courier New", 20, 700},
        {"an empty face keeps the system's", S(""), N(6), N(0), "", 6, 0},
        {"below 6 points", S("a"), N(5), N(1000), "a", 12, 1000},
        {"weights beyond 0 to 1000", S("a"), N(6), N(1001), "a", 6, 400},
        {"a negative weight", S("a"), N(6), N(-1), "a", 6, 400},
        {"a long face is cut", S(longFace), N(12), N(400), longFace.substr(0, 63), 12, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashRequest r = Read({S("t"), S("x"), N(-1), N(-1), N(-1), N(-1), N(0), c.face, c.size, c.weight});
        EXPECT_EQ(r.fontFace, c.expectedFace);
        EXPECT_EQ(r.pointSize, c.pointSize);
        EXPECT_EQ(r.weight, c.weightValue);
    }
}

// With kMetrics, a titled window grows by 3 per side plus a 19 caption, so 500 x 400 becomes 506 x
// 425, centred at (1024-506)/2 = 259 and (768-425)/2 = 171. A window without a title grows by 1
// per side to 502 x 402. Any other option keeps 500 x 400, centred at 262, 184. A given place is
// used as is, even off the screen.
TEST(SplashLayoutTest, ShapesTheWindow) {
    constexpr uint32_t kTitled = 0x88C00000, kBordered = 0x88800000, kTopmost = 0x8;
    struct Case {
        const char* name;
        bool hasOptions;
        int32_t options, x, y;
        uint32_t style, exStyle, textStyle;
        Bounds bounds;
    };
    const Case cases[] = {
        // 500 x 400 is the client area: the frame and the caption are added.
        {"no options", false, 0, -1, -1, kTitled, kTopmost, style::kTextCenter, {259, 171, 506, 425}},
        {"options 0", true, 0, -1, -1, kTitled, kTopmost, style::kTextCenter, {259, 171, 506, 425}},
        // Other options take the size as the window's.
        {"no title", true, 1, -1, -1, kBordered, kTopmost, style::kTextCenter, {261, 183, 502, 402}},
        {"not on top keeps the title", true, 2, -1, -1, kTitled, 0, style::kTextCenter, {262, 184, 500, 400}},
        {"neither", true, 3, -1, -1, kBordered, 0, style::kTextCenter, {261, 183, 502, 402}},
        {"left", true, 4, -1, -1, kTitled, kTopmost, style::kTextLeft, {262, 184, 500, 400}},
        {"right", true, 8, -1, -1, kTitled, kTopmost, style::kTextRight, {262, 184, 500, 400}},
        {"left and right centre", true, 12, -1, -1, kTitled, kTopmost, style::kTextCenter, {262, 184, 500, 400}},
        {"a place", false, 0, 0, 20, kTitled, kTopmost, style::kTextCenter, {0, 20, 506, 425}},
        {"a place off the screen", true, 1, -50, 5000, kBordered, kTopmost, style::kTextCenter, {-50, 5000, 502, 402}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplashRequest r;
        r.hasOptions = c.hasOptions;
        r.options = c.options;
        r.x = c.x;
        r.y = c.y;
        SplashShape shape = ShapeSplash(r, kMetrics, 1024, 768);
        EXPECT_EQ(shape.window.style, c.style);
        EXPECT_EQ(shape.window.exStyle, c.exStyle);
        EXPECT_EQ(shape.textStyle, c.textStyle);
        EXPECT_EQ(shape.window.bounds, c.bounds);
    }
}

// The width becomes INT32_MAX + 6, which wraps to INT32_MIN + 5. Centring then gives (1024 -
// (INT32_MIN + 5)) / 2 = 1073742333.
TEST(SplashLayoutTest, HugeSizesDoNotOverflow) {
    SplashRequest r;
    r.width = std::numeric_limits<int32_t>::max();
    r.height = std::numeric_limits<int32_t>::min();
    SplashShape shape = ShapeSplash(r, kMetrics, 1024, 768);
    // The sums wrap as the system's 32-bit sizes would.
    EXPECT_EQ(shape.window.bounds.width, std::numeric_limits<int32_t>::min() + 5);
    EXPECT_EQ(shape.window.bounds.height, std::numeric_limits<int32_t>::min() + 25);
    EXPECT_EQ(shape.window.bounds.x, 1073742333);
}

// The height is -(points * pixelsPerInch / 72), truncated: 12 points at 96 gives -16, and 10
// points at 120 gives 16.67, which becomes -16. The largest point size yields INT32_MIN rather
// than a wrapped value.
TEST(SplashLayoutTest, FontHeightIsNegativePixels) {
    struct Case {
        int32_t pixelsPerInch, points, height;
    };
    const Case cases[] = {
        {96, 12, -16},
        {96, 13, -17},  // 17.33 truncates toward zero
        {120, 10, -16},
        {96, 0, 0},
        {96, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(FontHeight(c.pixelsPerInch, c.points), c.height) << c.points;
}

// A default request has no face, so the system face given is used. Its 12 points at 96 per inch
// give -16, and its weight is 400. A set face, size and weight are used as given: 24 points gives
// -32.
TEST(SplashLayoutTest, FontFallsBackToTheSystemFace) {
    SplashRequest r;
    FontChoice font = SplashFont(r, "Tahoma", 96);
    EXPECT_EQ(font.face, "Tahoma");
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.weight, 400);
    r.fontFace = "Courier New";
    r.pointSize = 24;
    r.weight = 700;
    font = SplashFont(r, "Tahoma", 96);
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.height, -32);
    EXPECT_EQ(font.weight, 700);
}
