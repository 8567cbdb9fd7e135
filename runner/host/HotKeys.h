// System-wide hot keys bound to user functions: the queue of pressed keys,
// the 64 slots, HotKeySet and the dispatch between statements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;
class Host;

inline constexpr int32_t kHotKeySlotCount = 64;
inline constexpr int32_t kHotKeyQueueSize = 64;
// Ids registered with the system: this base plus the slot's position.
inline constexpr int32_t kFirstHotKeyId = 0xC000;

// The system's hot-key modifier bits.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModCtrl = 2;
inline constexpr uint32_t kModShift = 4;
inline constexpr uint32_t kModWin = 8;

// Ids of pressed hot keys in arrival order, written by the main window's
// procedure and read between statements. A full ring drops the newest id, so
// the keys already waiting are not lost.
class HotKeyQueue {
public:
    void Push(int32_t id);
    // The oldest id; false when none is waiting.
    bool Pop(int32_t& id);
    bool IsEmpty() const { return readIndex_ == writeIndex_; }

private:
    std::array<int32_t, kHotKeyQueueSize> ids_{};
    int32_t writeIndex_ = 0;
    int32_t readIndex_ = 0;
};

struct HotKeySlot {
    bool used = false;
    int32_t id = 0;
    int32_t keyCode = 0;  // virtual key x 65536 + modifier bits
    std::string functionName;
};

// The script's hot keys; whatever is still registered when the run ends is
// unregistered with it.
class HotKeySlots {
public:
    explicit HotKeySlots(Host& host) : host_(host) {}
    ~HotKeySlots();
    HotKeySlots(const HotKeySlots&) = delete;
    HotKeySlots& operator=(const HotKeySlots&) = delete;

    std::array<HotKeySlot, kHotKeySlotCount> slots;
    // A hot-key function is running: the next waits in the queue.
    bool running = false;

private:
    Host& host_;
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
