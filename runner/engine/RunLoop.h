// The execution loop: one script line per pass, window messages pumped
// before each. It is re-entrant: function bodies and waits run nested loops.
#pragma once

#include <cstdint>

namespace kestro {

class Engine;

// Runs lines from `startLine` until leaveLoop is set or the quit message has
// come. The outermost loop closes the main window and waits for the quit.
void RunLoop(Engine& engine, int32_t startLine);

// True when this pass is used up by a hot key, the pause, the adlib function
// or a wait, so no line runs in it.
bool ServiceWaits(Engine& engine);

// A wait of `ms` milliseconds in a nested loop (the Sleep built-in).
void SleepInLoop(Engine& engine, uint32_t ms);

}  // namespace kestro
