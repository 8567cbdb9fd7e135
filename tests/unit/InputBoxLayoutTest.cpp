/*
 * Checks the input box helpers one step at a time. ReadInputBoxArgs turns a builtin's argument
 * list into InputBoxData. PlaceInputBox merges that data with the box the dialog manager proposed
 * and says whether to centre it, CentreOnDesktop does the centring, and LayOutInputBox positions
 * the OK, Cancel, edit and prompt controls in the client area. Each test feeds one helper
 * hand-built inputs, so a change to one helper shows up only in its own table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BuiltinCaller.h"
#include "DialogTestSupport.h"
#include "dialogs/InputBoxLayout.h"

using namespace kestro;
using kestro::test::Fill;
using kestro::test::N;
using kestro::test::S;

TEST(InputBoxLayoutTest, ReadsTheArguments) {
    struct Case {
        // After title and prompt come the default text, a password-character string, width,
        // height, left and top; a size or place not given reads as -1.
        std::vector<Variant> args;
        const char* text;
        char passwordChar;
        int32_t width, height, left, top;
    };
    // A password string gives its first character, so "*#" gives '*' and "" gives 0. A numeric
    // text such as "300" is read as a number, and 5.9 truncates to 5.
    const Case cases[] = {
        {{S("t"), S("p")}, "", 0, -1, -1, -1, -1},
        {{S("t"), S("p"), S("default")}, "default", 0, -1, -1, -1, -1},
        {{S("t"), S("p"), S("d"), S("*#")}, "d", '*', -1, -1, -1, -1},
        // An empty password character shows the text.
        {{S("t"), S("p"), S("d"), S("")}, "d", 0, -1, -1, -1, -1},
        {{S("t"), S("p"), S(""), S(""), N(400), S("300")}, "", 0, 400, 300, -1, -1},
        {{S("t"), S("p"), S(""), S(""), N(400), N(300), N(0), N(5.9)}, "", 0, 400, 300, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        ArgList args;
        Fill(args, c.args);
        InputBoxData data;
        ASSERT_TRUE(ReadInputBoxArgs(args, data));
        EXPECT_EQ(data.title, "t");
        EXPECT_EQ(data.prompt, "p");
        EXPECT_EQ(data.text, c.text);
        EXPECT_EQ(data.passwordChar, c.passwordChar);
        EXPECT_EQ(data.width, c.width);
        EXPECT_EQ(data.height, c.height);
        EXPECT_EQ(data.left, c.left);
        EXPECT_EQ(data.top, c.top);
    }
}

TEST(InputBoxLayoutTest, HalfASizeOrHalfAPlaceIsRefused) {
    // Five or seven arguments give a width without a height or a left without a top. Every value
    // is the number 1, so only the count makes the call fail.
    for (int n : {5, 7}) {
        std::vector<Variant> values(static_cast<size_t>(n), N(1));
        ArgList args;
        Fill(args, values);
        InputBoxData data;
        EXPECT_FALSE(ReadInputBoxArgs(args, data)) << n;
    }
}

TEST(InputBoxLayoutTest, PlacesTheBox) {
    struct Case {
        const char* name;
        int32_t width, height, left, top;
        Bounds expected;
        bool centre;
    };
    // The dialog manager put the box at (100, 50), 300 x 200.
    const Case cases[] = {
        {"nothing given: where it is", -1, -1, -1, -1, {100, 50, 300, 200}, false},
        {"a size alone is centred", 400, 250, -1, -1, {100, 50, 400, 250}, true},
        {"a width alone is centred", 400, -1, -1, -1, {100, 50, 400, 200}, true},
        {"sizes of 0 or less are not sizes", 0, -7, -1, -1, {100, 50, 300, 200}, false},
        {"a place in the corner", -1, -1, 0, 0, {0, 0, 300, 200}, false},
        {"a size and a place", 400, 300, 0, 0, {0, 0, 400, 300}, false},
        {"half a place with a size is centred", 400, 300, 30, -1, {30, 50, 400, 300}, true},
        {"half a place without a size", -1, -1, 10, -1, {10, 50, 300, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputBoxData data;
        data.width = c.width;
        data.height = c.height;
        data.left = c.left;
        data.top = c.top;
        // The proposed box is passed as edges left 100, top 50, right 400, bottom 250, which is
        // 300 x 200. Sizes of 0 or less are ignored. The result is centred only when a positive
        // size comes without both coordinates.
        InputBoxPlacement place = PlaceInputBox(100, 50, 400, 250, data);
        EXPECT_EQ(place.bounds, c.expected);
        EXPECT_EQ(place.centre, c.centre);
    }
}

TEST(InputBoxLayoutTest, EdgesInAnyOrderGiveTheSameBox) {
    InputBoxData data;
    // Swapped edges give the same box, 400 - 100 = 300 wide and 250 - 50 = 200 high.
    EXPECT_EQ(PlaceInputBox(400, 250, 100, 50, data).bounds, (Bounds{100, 50, 300, 200}));
}

TEST(InputBoxLayoutTest, CentresOnTheDesktop) {
    // (1024 - 400) / 2 = 312 and (768 - 150) / 2 = 309. The half is truncated, so (1024 - 243) / 2
    // = 390.5 gives 390.
    EXPECT_EQ(CentreOnDesktop(1024, 768, 400, 150), (Bounds{312, 309, 400, 150}));
    EXPECT_EQ(CentreOnDesktop(1024, 768, 243, 171), (Bounds{390, 298, 243, 171}));
    // Larger than the desktop: it overhangs on both sides alike.
    EXPECT_EQ(CentreOnDesktop(800, 600, 1000, 700), (Bounds{-100, -50, 1000, 700}));
}

TEST(InputBoxLayoutTest, LaysOutTheControls) {
    struct Case {
        int32_t width, height, buttonWidth, buttonHeight, editHeight;
        Bounds ok, cancel, edit, prompt;
    };
    const Case cases[] = {
        // Odd halves truncate toward zero: (10 - 75) / 2 is -32.
        {300, 150, 75, 23, 18, {43, 117, 75, 23}, {183, 117, 75, 23}, {10, 94, 280, 18}, {10, 10, 280, 89}},
        {243, 154, 75, 23, 20, {28, 121, 75, 23}, {140, 121, 75, 23}, {10, 96, 223, 20}, {10, 10, 223, 91}},
        // The smallest box's client area.
        {182, 87, 60, 20, 16, {20, 57, 60, 20}, {101, 57, 60, 20}, {10, 36, 162, 16}, {10, 10, 162, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Bounds button{0, 0, c.buttonWidth, c.buttonHeight};
        // In the expected values the OK left edge is width / 4 + (10 - buttonWidth) / 2, so 75 -
        // 32 = 43 for 300 wide. Buttons sit 10 above the bottom, 150 - 10 - 23 = 117. The edit
        // starts editHeight + 5 above them, 117 - 23 = 94, and spans the width less 10 on each
        // side.
        InputBoxControls got = LayOutInputBox(c.width, c.height, button, button, c.editHeight);
        EXPECT_EQ(got.ok, c.ok);
        EXPECT_EQ(got.cancel, c.cancel);
        EXPECT_EQ(got.edit, c.edit);
        EXPECT_EQ(got.prompt, c.prompt);
    }
}
