// The run-time options of KestroSetOption, at their defaults. Only that
// built-in changes them; the families read them.
#pragma once

#include <cstdint>

namespace kestro {

struct Options {
    int32_t mouseClickDelay = 10;
    int32_t mouseClickDownDelay = 10;
    int32_t mouseClickDragDelay = 250;
    bool mouseCoordScreen = true;  // false: relative to the active window
    bool pixelCoordScreen = true;
    // A program that cannot be started ends the script rather than set @error.
    bool runErrorsFatal = true;
    // The keystroke sender switches Caps Lock off while sending and restores
    // it afterwards.
    bool sendStoreCapslock = true;
    int32_t sendKeyDelay = 10;      // ms between keys
    int32_t sendKeyDownDelay = 0;   // ms a key is held down
    int32_t winWaitDelay = 250;     // pause after a window wait or action
    bool detectHiddenText = false;  // window search reads hidden controls' text
    int32_t titleMatchMode = 1;     // 1 start, 2 anywhere, 3 exact
};

}  // namespace kestro
