/*
 * Converts script seconds to a 32-bit millisecond time-out, widening to 64 bits so that large
 * values clamp instead of wrapping.
 */
#include "dialogs/MessageBoxTimeout.h"

#include <limits>

namespace kestro {

uint32_t MessageBoxTimeoutMs(int32_t seconds) {
    constexpr uint32_t kLongest = std::numeric_limits<uint32_t>::max();
    if (seconds < 0) return kLongest;
    uint64_t ms = static_cast<uint64_t>(seconds) * 1000u;
    return ms > kLongest ? kLongest : static_cast<uint32_t>(ms);
}

}  // namespace kestro
