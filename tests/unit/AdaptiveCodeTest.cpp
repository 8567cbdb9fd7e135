#include <gtest/gtest.h>

#include <cmath>

#include "startup/AdaptiveCode.h"

using namespace kestro;

namespace {

int Length(const AdaptiveCode& code, int symbol) {
    int length;
    code.CodeOf(symbol, length);
    return length;
}

// A complete prefix code: the code lengths meet Kraft's equality.
double KraftSum(const AdaptiveCode& code, int symbols) {
    double sum = 0;
    for (int symbol = 0; symbol < symbols; ++symbol) sum += std::ldexp(1.0, -Length(code, symbol));
    return sum;
}

}  // namespace

TEST(AdaptiveCodeTest, StartsBalancedFromCountsOfOne) {
    AdaptiveCode code = MakeLiteralLengthCode();
    // 288 equal leaves: 224 codes of 8 bits and 64 of 9.
    int eight = 0, nine = 0;
    for (int symbol = 0; symbol < kLiteralLengthSymbols; ++symbol) (Length(code, symbol) == 8 ? eight : nine)++;
    EXPECT_EQ(eight, 224);
    EXPECT_EQ(nine, 64);
    EXPECT_DOUBLE_EQ(KraftSum(code, kLiteralLengthSymbols), 1.0);
}

TEST(AdaptiveCodeTest, DecodingFollowsTheCodeOfEachSymbol) {
    AdaptiveCode code = MakeDistanceCode();
    for (int symbol = 0; symbol < kDistanceSymbols; ++symbol) {
        int length;
        uint32_t bits = code.CodeOf(symbol, length);
        int node = code.Root();
        for (int i = length - 1; i >= 0; --i) node = code.Child(node, (bits >> i) & 1);
        EXPECT_EQ(node, symbol);
    }
}

TEST(AdaptiveCodeTest, RebuildsAfterSeventyTwoSymbols) {
    AdaptiveCode code = MakeLiteralLengthCode();
    for (int i = 0; i < 71; ++i) code.Update('A');
    EXPECT_EQ(Length(code, 'A'), 8);  // still the first tree
    code.Update('A');
    EXPECT_LE(Length(code, 'A'), 2);  // count 73 against 287 ones
    EXPECT_DOUBLE_EQ(KraftSum(code, kLiteralLengthSymbols), 1.0);
}

TEST(AdaptiveCodeTest, ScheduleSaturatesAfterFortyEightShortSteps) {
    struct Case {
        AdaptiveCode code;
        uint32_t step, saturation;
    } cases[] = {{MakeLiteralLengthCode(), 72, 3456}, {MakeDistanceCode(), 8, 384}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The 47th rebuild saturates the interval; the 48th comes one short
        // step later and starts the long ones.
        for (int rebuild = 0; rebuild < 48; ++rebuild) {
            EXPECT_EQ(c.code.Countdown(), c.step);
            for (uint32_t i = 0; i < c.step; ++i) c.code.Update(1);
        }
        EXPECT_EQ(c.code.Countdown(), c.saturation);
        for (uint32_t i = 0; i < c.saturation; ++i) c.code.Update(2);
        EXPECT_EQ(c.code.Countdown(), c.saturation);
    }
}

TEST(AdaptiveCodeTest, DepthStaysWithinSixteen) {
    // Counts growing like Fibonacci numbers would make a tree 31 deep.
    AdaptiveCode code = MakeDistanceCode();
    uint32_t counts[kDistanceSymbols] = {1, 1};
    for (int symbol = 2; symbol < kDistanceSymbols; ++symbol) counts[symbol] = counts[symbol - 1] + counts[symbol - 2];
    code.SetCounts(counts);
    int deepest = 0;
    for (int symbol = 0; symbol < kDistanceSymbols; ++symbol) deepest = std::max(deepest, Length(code, symbol));
    EXPECT_LE(deepest, AdaptiveCode::kMaxDepth);
    EXPECT_GE(deepest, 10);
    EXPECT_DOUBLE_EQ(KraftSum(code, kDistanceSymbols), 1.0);
}
