/*
 * Tests the window-free side of the progress window. Its arguments are read into a
 * ProgressRequest, options and position become styles and bounds, and the controls are placed for
 * a client width. A later set call is read into a ProgressUpdate that flags which of position, sub
 * text and main text change. Each step takes plain values, so no window is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BuiltinCaller.h"
#include "DialogTestSupport.h"
#include "dialogs/ProgressLayout.h"

using namespace kestro;
using kestro::test::Fill;
using kestro::test::N;
using kestro::test::S;

TEST(ProgressLayoutTest, ReadsTheArguments) {
    ArgList few;
    Fill(few, {S("t"), S("main")});
    // With two arguments the sub text is empty, options are 0, and x and y are -1, which the shape
    // test shows centres the window.
    ProgressRequest r = ReadProgressArgs(few);
    EXPECT_EQ(r.title, "t");
    EXPECT_EQ(r.mainText, "main");
    EXPECT_EQ(r.subText, "");
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -1);
    EXPECT_EQ(r.options, 0);
    ArgList all;
    // Options given as the text "3" are read as the number 3.
    Fill(all, {S("t"), S("main"), S("sub"), N(10), N(20), S("3")});
    r = ReadProgressArgs(all);
    EXPECT_EQ(r.subText, "sub");
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.options, 3);
}

TEST(ProgressLayoutTest, ShapesTheWindow) {
    constexpr FrameMetrics kMetrics{1, 1, 3, 3, 19, 2, 2};
    constexpr uint32_t kTitled = 0x88C00000, kBare = 0x88000000, kTopmost = 0x8;
    struct Case {
        int32_t options, x, y;
        uint32_t style, exStyle;
        Bounds bounds;
    };
    // A work area of 1024 x 740; 300 plus two edges by 100 plus the caption
    // and two edges.
    const Case cases[] = {
        {0, -1, -1, kTitled, kTopmost, {360, 308, 304, 123}},
        {1, -1, -1, kBare, kTopmost, {362, 331, 300, 78}},
        {2, -1, -1, kTitled, 0, {360, 308, 304, 123}},
        {3, -1, -1, kBare, 0, {362, 331, 300, 78}},
        // Other values change nothing.
        {4, -1, -1, kTitled, kTopmost, {360, 308, 304, 123}},
        {-1, -1, -1, kTitled, kTopmost, {360, 308, 304, 123}},
        {0, 0, 7, kTitled, kTopmost, {0, 7, 304, 123}},
        {1, -1, 7, kBare, kTopmost, {362, 7, 300, 78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ProgressRequest r;
        r.options = c.options;
        r.x = c.x;
        r.y = c.y;
        // The titled window is 304 by 123, so x = (1024 − 304) / 2 = 360 and y = (740 − 123) / 2 =
        // 308 after integer division. The bare window is 300 by 78, which gives 362 and 331.
        // Option 1 turns to the bare style, 2 drops the topmost flag and 3 does both. A given x or
        // y is used as is, while -1 centres that axis alone.
        PopupShape shape = ShapeProgress(r, kMetrics, 1024, 740);
        EXPECT_EQ(shape.style, c.style);
        EXPECT_EQ(shape.exStyle, c.exStyle);
        EXPECT_EQ(shape.bounds, c.bounds);
    }
}

TEST(ProgressLayoutTest, PlacesTheControlsByTheClientWidth) {
    ProgressControls c = LayOutProgress(298);
    // The bar's x fits a centred 260 width: (298 − 260) / 2 = 19 and (300 − 260) / 2 = 20. Both
    // text boxes move one for one with the width.
    EXPECT_EQ(c.mainText, (Bounds{17, 4, 1280, 24}));
    EXPECT_EQ(c.bar, (Bounds{19, 30, 260, 20}));
    EXPECT_EQ(c.subText, (Bounds{18, 55, 1280, 50}));
    c = LayOutProgress(300);
    EXPECT_EQ(c.mainText.x, 19);
    EXPECT_EQ(c.bar.x, 20);
    EXPECT_EQ(c.subText.x, 20);
}

TEST(ProgressLayoutTest, SetChangesOnlyWhatItIsGiven) {
    struct Case {
        const char* name;
        std::vector<Variant> args;
        bool setPosition;
        int32_t position;
        bool setSub;
        const char* sub;
        bool setMain;
        const char* main;
    };
    const Case cases[] = {
        {"the middle", {N(50)}, true, 50, false, "", false, ""},
        {"the ends", {N(0)}, true, 0, false, "", false, ""},
        {"full", {S("100")}, true, 100, false, "", false, ""},
        {"beyond the range", {N(150)}, false, 0, false, "", false, ""},
        {"below the range", {N(-1)}, false, 0, false, "", false, ""},
        {"an empty sub text", {N(5), S("")}, true, 5, false, "", false, ""},
        {"a sub text", {N(5), S("sub")}, true, 5, true, "sub", false, ""},
        {"an empty main text clears", {N(500), S(""), S("")}, false, 0, false, "", true, ""},
        {"both texts", {N(5), S("sub"), S("main")}, true, 5, true, "sub", true, "main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArgList args;
        Fill(args, c.args);
        ProgressUpdate u = ReadProgressSetArgs(args);
        // The position is taken only within 0 to 100, with the text "100" included. An empty sub
        // text is not set, but an empty main text is set, which clears it. Texts that are not set
        // stay empty, and the position is only compared when it is set.
        EXPECT_EQ(u.setPosition, c.setPosition);
        if (c.setPosition) EXPECT_EQ(u.position, c.position);
        EXPECT_EQ(u.setSubText, c.setSub);
        EXPECT_EQ(u.subText, c.sub);
        EXPECT_EQ(u.setMainText, c.setMain);
        EXPECT_EQ(u.mainText, c.main);
    }
}
