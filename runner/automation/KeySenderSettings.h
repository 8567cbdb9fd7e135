// How the keystroke sender types: delays and the Caps Lock handling, changed
// by KestroSetOption.
#pragma once

#include <cstdint>

namespace kestro {

struct KeySenderSettings {
    // Caps Lock is switched off while sending and restored afterwards.
    bool storeCapslock = true;
    int32_t keyDelay = 10;      // ms between keys
    int32_t keyDownDelay = 0;   // ms a key is held down
};

}  // namespace kestro
