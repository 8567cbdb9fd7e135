// The adlib function: one user function run periodically between statements.
#pragma once

#include <cstdint>
#include <string>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

inline constexpr uint32_t kDefaultAdlibPeriodMs = 250;

struct AdlibState {
    std::string function;
    bool enabled = false;
    bool running = false;
    uint32_t last = 0;  // clock at the last start, or at AdlibEnable
    uint32_t period = kDefaultAdlibPeriodMs;
};

int AdlibEnable(Engine& engine, ArgList& args, Variant& result);
int AdlibDisable(Engine& engine, ArgList& args, Variant& result);

// Runs the adlib function when its period has passed; true when the run
// ended inside it.
bool RunAdlib(Engine& engine);

}  // namespace kestro
