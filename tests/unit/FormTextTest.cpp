#include "FormText.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(FormTextTest, NumbersAreDecimalTruncatedToLow32Bits) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"42", 42},
        {"  \t-17.9", -17},
        {"+2.5e2junk", 250},
        {"1e", 1},          // an exponent without digits is not read
        {".5", 0},
        {"-.9", 0},
        {"0x80CF0000", 0},  // hexadecimal is not read
        {"inf", 0},
        {"nan", 0},
        {"1e400", 0},       // overflows to infinity
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"2161049600", static_cast<int32_t>(0x80CF0000)},
        {"4294967306", 10},
        {"-4294967276", 20},
        {"-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFormNumber(c.text), c.expected);
    }
}

TEST(FormTextTest, TrimValue) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  a b \t ", "a b"},
        {"\r\n\v\tvalue", "value"},
        {"value\r\n", "value\r\n"},  // only blanks leave the end
        {" \t ", ""},
        {"\n\r", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimValue(c.text), c.expected);
    }
}

TEST(FormTextTest, LongResultLosesWholeLines) {
    std::string head = "[GUI]\nGUI=SUBMIT\n";
    std::string first = "OBJ1=" + std::string(40000, 'x') + "\n";
    std::string second = "OBJ2=" + std::string(40000, 'y') + "\n";
    EXPECT_EQ(CutAtLineBoundary(head + first + second), head + first);

    std::string exact = head + "OBJ1=" + std::string(kMaxResultText - head.size() - 6, 'z') + "\n";
    ASSERT_EQ(exact.size(), kMaxResultText);
    EXPECT_EQ(CutAtLineBoundary(exact), exact);
    EXPECT_EQ(CutAtLineBoundary(exact + "OBJ2=\n"), exact);

    // One line longer than the limit with no break to cut at.
    EXPECT_EQ(CutAtLineBoundary(std::string(70000, 'q')).size(), kMaxResultText);
}

TEST(FormTextTest, EchoOnHiddenDisplay) {
    EXPECT_TRUE(DisplayIsHidden("hidden"));
    EXPECT_TRUE(DisplayIsHidden("Hidden"));
    EXPECT_FALSE(DisplayIsHidden(""));
    EXPECT_FALSE(DisplayIsHidden("hidden1"));
    // Controls without a text add no line; a text ending its own line gets no second.
    EXPECT_EQ(FormShownText("Order", {"Name:", "", "two\r\nlines\n", "OK"}),
              "Kestro box: form \"Order\"\nName:\ntwo\r\nlines\nOK\n");
    EXPECT_EQ(FormStillWaitsText("Order"),
              "Kestro box: form \"Order\" still waits after 5 s for a click that cannot come: the display is hidden\n");
}

}  // namespace
}  // namespace kestro
