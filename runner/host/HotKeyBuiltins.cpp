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

std::span<const BuiltinRegistration> HotKeyBuiltins() { return kHotKeyBuiltins; }

void InstallHotKeyHooks(Engine& engine) {
    engine.hooks.runQueuedHotKey = DispatchHotKey;
    // The loop itself looks at the state after the adlib function. A hot-key
    // function running while the script is paused does not let it in.
    engine.hooks.runDueAdlib = RunDueAdlib;
}

void RunDueAdlib(Engine& engine) {
    if (!engine.host.Tray().paused) RunAdlib(engine);
}

}  // namespace kestro
