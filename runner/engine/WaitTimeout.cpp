/*
 * Turns a wait's whole seconds into a clamped millisecond time-out.
 */
#include "engine/WaitTimeout.h"

#include <limits>

namespace kestro {

uint32_t WaitTimeoutMs(int32_t seconds) {
    constexpr int64_t kLongest = std::numeric_limits<uint32_t>::max();
    // 64 bits, so 5,000,000 s gives 5e9 ms and clamps to 4294967295.
    int64_t ms = int64_t{seconds} * 1000;
    return static_cast<uint32_t>(ms < 0 || ms > kLongest ? kLongest : ms);
}

}  // namespace kestro
