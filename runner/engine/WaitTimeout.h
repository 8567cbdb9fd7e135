// The time-out of the window and process waits.
#pragma once

#include <cstdint>

namespace kestro {

// The time-out of a wait from its argument in whole seconds; 0 is
// no limit. A negative time or one beyond what 32 bits of milliseconds hold
// (about 49.7 days) gives that longest limit rather than a wrapped one.
uint32_t WaitTimeoutMs(int32_t seconds);

}  // namespace kestro
