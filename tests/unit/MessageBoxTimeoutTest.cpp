/*
 * Tests converting a time-out in seconds to milliseconds and checking elapsed time on a 32-bit
 * tick clock that may wrap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "dialogs/MessageBoxTimeout.h"

using namespace kestro;

TEST(MessageBoxTimeoutTest, SecondsBecomeMilliseconds) {
    constexpr uint32_t kLongest = std::numeric_limits<uint32_t>::max();
    struct Case {
        int32_t seconds;
        uint32_t ms;
    };
    // 4294967 seconds is 4294967000 ms, still within uint32; one more second overflows, so it
    // clamps to the maximum.
    const Case cases[] = {
        {0, 0},  // no time-out
        {2, 2000},
        {4294967, 4294967000u},
        // Beyond the clock's reach, and negative times, wait as long as it can.
        {4294968, kLongest},
        {std::numeric_limits<int32_t>::max(), kLongest},
        {-1, kLongest},
        {std::numeric_limits<int32_t>::min(), kLongest},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageBoxTimeoutMs(c.seconds), c.ms) << c.seconds;
}

TEST(MessageBoxTimeoutTest, TheClockMayWrapDuringTheWait) {
    const uint32_t start = 0xFFFFFF00u;
    // Elapsed time is the unsigned difference: 0xFF minus 0xFFFFFF00 wraps to 0x1FF, below 0x200,
    // while 0x100 gives exactly 0x200 and counts as reached.
    EXPECT_FALSE(TimeoutReached(start, 0xFFFFFFFFu, 0x200));
    EXPECT_FALSE(TimeoutReached(start, 0x000000FFu, 0x200));
    EXPECT_TRUE(TimeoutReached(start, 0x00000100u, 0x200));
    EXPECT_TRUE(TimeoutReached(start, 0x00000101u, 0x200));
}
