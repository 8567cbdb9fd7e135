// System-wide hot keys bound to user functions: the 64 slots, HotKeySet and
// the dispatch between statements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

inline constexpr int32_t kHotKeySlotCount = 64;
// Ids registered with the system: this base plus the slot's position.
inline constexpr int32_t kFirstHotKeyId = 0xC000;

// The system's hot-key modifier bits.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModCtrl = 2;
inline constexpr uint32_t kModShift = 4;
inline constexpr uint32_t kModWin = 8;

struct HotKeySlot {
    bool used = false;
    int32_t id = 0;
    int32_t keyCode = 0;  // virtual key x 65536 + modifier bits
    std::string functionName;
};

// The script's hot keys; whatever is still registered when the run ends is
// unregistered with it.
struct HotKeySlots {
    std::array<HotKeySlot, kHotKeySlotCount> slots;
    // A hot-key function is running: the next waits in the queue.
    bool running = false;
};

// HotKeySet(key [, function]): binds, rebinds or (with one argument) removes.
int HotKeySet(Engine& engine, ArgList& args, Variant& result);

// Runs a hot-key or adlib function's body between two statements: a new
// variable level; the interrupted code gets back its state, @error and
// result (the state stays Ending when the run ended inside).
void RunInterruptingFunction(Engine& engine, int32_t funcLine);

// Runs the function of the oldest queued hot key; true when one ran.
bool DispatchHotKey(Engine& engine);

}  // namespace kestro
