/*
 * Lists the hot-key and adlib built-ins by name for the engine to register.
 */
#include "host/HotKeyBuiltins.h"

#include "engine/Engine.h"
#include "host/Adlib.h"
#include "host/HotKeys.h"

namespace kestro {

namespace {

constexpr BuiltinRegistration kHotKeyBuiltins[] = {
    {"HotKeySet", HotKeySet},
    {"AdlibEnable", AdlibEnable},
    {"AdlibDisable", AdlibDisable},
};

}  // namespace

// The span views static storage that outlives every caller.
std::span<const BuiltinRegistration> HotKeyBuiltins() { return kHotKeyBuiltins; }

}  // namespace kestro
