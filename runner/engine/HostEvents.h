// What the main window's procedure records for the run loop while messages
// are pumped: pressed hot keys and the tray's switches. Only the script's
// thread touches them.
#pragma once

#include <array>
#include <cstdint>

namespace kestro {

inline constexpr int32_t kHotKeyQueueSize = 64;

// Ids of pressed hot keys in arrival order. A full ring drops the newest id,
// so the keys already waiting are not lost.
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

// The window's procedure sets `paused`; Break and the "TrayIconHide" option
// set the others.
struct TrayFlags {
    // Set by a click on the tray icon, cleared by the menu's "Script Paused"
    // item: no lines and no adlib function run; hot keys still do.
    bool paused = false;
    // Whether a click on the tray icon pauses and opens the menu.
    bool trayMenuEnabled = true;
    // Whether the tray icon should be there; the main window's timer shows
    // or removes it to match.
    bool trayIconVisible = true;
};

}  // namespace kestro
