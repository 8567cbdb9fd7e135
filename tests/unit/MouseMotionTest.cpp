#include <gtest/gtest.h>

#include <vector>

#include "automation/MouseMotion.h"

using namespace kestro;

TEST(MouseMotionTest, AbsoluteUnits) {
    struct Case { int32_t pixel, edge, units; };
    const Case cases[] = {
        {0, 1024, 1},
        {1, 1024, 65},
        {512, 1024, 32800},
        {1023, 1024, 65536},
        {-10, 1024, -639},
        // Far off the screen: no overflow.
        {100000, 1024, 6406159},
        // A screen one pixel wide.
        {0, 1, 1},
        {3, 1, 196606},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixel);
        EXPECT_EQ(ToAbsoluteUnits(c.pixel, c.edge), c.units);
    }
}

TEST(MouseMotionTest, Speeds) {
    struct Case { int32_t speed, glide, drag; };
    const Case cases[] = {
        {-1, 10, -1}, {-5, 10, 2}, {0, 0, 2}, {1, 1, 2}, {2, 2, 2}, {50, 50, 50}, {100, 100, 100}, {101, 10, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(GlideSpeed(c.speed), c.glide);
        EXPECT_EQ(GlideSpeed(DragSpeed(c.speed)), GlideSpeed(c.drag));
        EXPECT_EQ(DragSpeed(c.speed), c.drag);
    }
}

namespace {

// The positions a glide passes through along one axis.
std::vector<int32_t> Glide(int32_t from, int32_t to, int32_t speed) {
    std::vector<int32_t> path;
    while (from != to) {
        from = GlideStep(from, to, speed);
        path.push_back(from);
    }
    return path;
}

}  // namespace

TEST(MouseMotionTest, GlideSteps) {
    // Speed 1 arrives in one step; a step covers 1/speed of the rest.
    EXPECT_EQ(Glide(1, 65536, 1), (std::vector<int32_t>{65536}));
    EXPECT_EQ(Glide(1000, 0, 2), (std::vector<int32_t>{500, 250, 125, 63, 31, 0}));
    // Never shorter than 32 units, and never past the target.
    EXPECT_EQ(Glide(0, 100, 10), (std::vector<int32_t>{32, 64, 96, 100}));
    EXPECT_EQ(Glide(100, 90, 10), (std::vector<int32_t>{90}));
    EXPECT_EQ(GlideStep(7, 7, 10), 7);
    // The slower the speed, the more steps, each slowing near the target.
    std::vector<int32_t> slow = Glide(1, 65536, 10);
    EXPECT_EQ(slow.size(), 61u);
    EXPECT_EQ(slow.front(), 1 + 6553);
    EXPECT_EQ(slow.back(), 65536);
}

TEST(MouseMotionTest, ButtonNames) {
    EXPECT_EQ(MouseButtonOf("RIGHT"), MouseButton::Right);
    EXPECT_EQ(MouseButtonOf("Middle"), MouseButton::Middle);
    EXPECT_EQ(MouseButtonOf("left"), MouseButton::Left);
    EXPECT_EQ(MouseButtonOf(""), MouseButton::Left);
    EXPECT_EQ(MouseButtonOf("rightx"), MouseButton::Left);
}

TEST(MouseMotionTest, FindPixelOrderAndBounds) {
    // 4 x 3 pixels, row by row; colour 7 at (2,0) and (1,2).
    const int32_t image[3][4] = {{0, 0, 7, 0}, {0, 0, 0, 0}, {0, 7, 0, 0}};
    int reads = 0;
    auto read = [&](int32_t x, int32_t y) {
        ++reads;
        return x >= 0 && x < 4 && y >= 0 && y < 3 ? image[y][x] : -1;
    };
    struct Case { PixelArea area; int32_t colour; bool found; int32_t x, y; int reads; };
    const Case cases[] = {
        // Column by column: (1,2) comes before (2,0).
        {{0, 0, 3, 2}, 7, true, 1, 2, 6},
        {{2, 0, 3, 2}, 7, true, 2, 0, 1},
        // One pixel: exactly that pixel is read.
        {{1, 2, 1, 2}, 7, true, 1, 2, 1},
        {{0, 0, 0, 0}, 7, false, 0, 0, 1},
        // Left beyond right, or top below bottom: nothing is read.
        {{3, 0, 0, 2}, 7, false, 0, 0, 0},
        {{0, 2, 3, 0}, 7, false, 0, 0, 0},
        // An unreadable point's colour -1 matches -1 like any other.
        {{4, 0, 4, 0}, -1, true, 4, 0, 1},
        {{0, 0, 3, 2}, 5, false, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.left << "," << c.area.top << "," << c.area.right << ","
                                        << c.area.bottom);
        reads = 0;
        int32_t x = 0, y = 0;
        EXPECT_EQ(FindPixel(c.area, c.colour, read, x, y), c.found);
        EXPECT_EQ(reads, c.reads);
        if (!c.found) continue;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}
