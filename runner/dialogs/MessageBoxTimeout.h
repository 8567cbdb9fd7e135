// When a timed message box closes by itself.
#pragma once

#include <cstdint>

namespace kestro {

// The time-out in milliseconds for a script's seconds: 0 means none; a
// negative time, or one beyond what the 32-bit clock can measure, waits as
// long as it can (about 49 days).
uint32_t MessageBoxTimeoutMs(int32_t seconds);

// True once `timeoutMs` have passed since `start` on the millisecond clock;
// the clock's wrap between the two readings does no harm.
inline bool TimeoutReached(uint32_t start, uint32_t now, uint32_t timeoutMs) {
    return now - start >= timeoutMs;
}

}  // namespace kestro
