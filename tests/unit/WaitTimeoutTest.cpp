#include <gtest/gtest.h>

#include "engine/WaitTimeout.h"

using namespace kestro;

TEST(WaitTimeoutTest, TimeoutInMilliseconds) {
    struct Case { int32_t seconds; uint32_t ms; };
    const Case cases[] = {
        {0, 0},  // no limit
        {5, 5000},
        {4294967, 4294967000u},  // the largest that fits
        {4294968, 0xFFFFFFFFu},  // would wrap to 704 ms
        {2147483647, 0xFFFFFFFFu},
        {-1, 0xFFFFFFFFu},
        {-4294967, 0xFFFFFFFFu},  // would wrap to 296 ms
        {-2147483647 - 1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(WaitTimeoutMs(c.seconds), c.ms);
    }
}
