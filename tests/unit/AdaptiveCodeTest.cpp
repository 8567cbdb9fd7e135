#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "archive/AdaptiveCode.h"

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

// The tree construction written the plain way: for every new node search all
// unjoined nodes for the two of least count, ties to the lower index; while
// a leaf is deeper than 16, flatten the counts and start again.
struct ReferenceTree {
    std::vector<int> child0, child1;
};

ReferenceTree BuildReference(std::vector<uint32_t> counts) {
    const int n = static_cast<int>(counts.size());
    for (;;) {
        std::vector<uint32_t> count(counts);
        count.resize(2 * n - 1);
        std::vector<bool> active(2 * n - 1, false);
        std::vector<int> parent(2 * n - 1, -1);
        ReferenceTree tree{std::vector<int>(2 * n - 1), std::vector<int>(2 * n - 1)};
        for (int leaf = 0; leaf < n; ++leaf) active[leaf] = true;
        for (int i = n; i <= 2 * n - 2; ++i) {
            int least[2];
            for (int& pick : least) {
                pick = -1;
                for (int k = 0; k < i; ++k)
                    if (active[k] && (pick < 0 || count[k] < count[pick])) pick = k;
                active[pick] = false;
            }
            count[i] = count[least[0]] + count[least[1]];
            active[i] = true;
            tree.child0[i] = least[0];
            tree.child1[i] = least[1];
            parent[least[0]] = parent[least[1]] = i;
        }
        int deepest = 0;
        for (int leaf = 0; leaf < n; ++leaf) {
            int depth = 0;
            for (int node = leaf; node != 2 * n - 2; node = parent[node]) ++depth;
            deepest = std::max(deepest, depth);
        }
        if (deepest <= 16) return tree;
        for (uint32_t& c : counts) c = c / 4 + 1;
    }
}

}  // namespace

TEST(AdaptiveCodeTest, BuildsTheSameTreeAsThePlainSearch) {
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        bool literal = round % 2 == 0;
        int n = literal ? kLiteralLengthSymbols : kDistanceSymbols;
        std::vector<uint32_t> counts(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            // Few distinct values give many ties; some rounds are skewed
            // enough to need the depth limit.
            switch (round % 3) {
                case 0: counts[k] = 1 + random() % 4; break;
                case 1: counts[k] = 1 + random() % 5000; break;
                default: counts[k] = 1u << (random() % 24); break;
            }
        }
        if (round == 59)  // Fibonacci counts: 31 deep without the limit
            for (int k = 2; k < n; ++k) counts[k] = (counts[0] = counts[1] = 1, counts[k - 1] + counts[k - 2]);
        AdaptiveCode code = literal ? MakeLiteralLengthCode() : MakeDistanceCode();
        code.SetCounts(counts.data());
        ReferenceTree reference = BuildReference(counts);
        for (int node = n; node <= code.Root(); ++node) {
            ASSERT_EQ(code.Child(node, 0), reference.child0[node]) << "node " << node;
            ASSERT_EQ(code.Child(node, 1), reference.child1[node]) << "node " << node;
        }
    }
}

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
