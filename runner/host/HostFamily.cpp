#include "host/HostFamily.h"

#include "engine/Engine.h"
#include "host/HotKeyBuiltins.h"
#include "host/TrayBuiltins.h"

namespace kestro {

namespace {

// A hot key pressed while the script is paused still runs its function to
// the end; the loops that run that function's lines are not held.
bool IsPaused(Engine& engine) {
    return engine.host.Tray().paused && !engine.Family<HostFamily>().hotKeys.running;
}

}  // namespace

HostFamily::~HostFamily() {
    for (const HotKeySlot& slot : hotKeys.slots)
        if (slot.used) hotKeyHost->UnregisterHotKey(slot.id);
}

void InstallHostFamily(Engine& engine, HotKeyHost& hotKeyHost, TrayHost& trayHost) {
    HostFamily& family = engine.Family<HostFamily>();
    family.hotKeyHost = &hotKeyHost;
    family.trayHost = &trayHost;
    engine.RegisterBuiltins(HotKeyBuiltins());
    engine.RegisterBuiltins(TrayBuiltins());
    engine.hooks.runQueuedHotKey = DispatchHotKey;
    engine.hooks.isPaused = IsPaused;
}

void RunDueAdlib(Engine& engine) {
    if (!engine.host.Tray().paused) RunAdlib(engine);
}

}  // namespace kestro
