/*
 * Keeps one user function running periodically. AdlibEnable stores its name and period and
 * installs the loop's hook. RunAdlib starts it once the period has passed, with the running flag
 * blocking re-entry.
 */
#include "host/Adlib.h"

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "host/HostFamily.h"
#include "host/HotKeys.h"

namespace kestro {

int AdlibEnable(Engine& engine, ArgList& args, Variant& result) {
    AdlibState& adlib = engine.Family<HostFamily>().adlib;
    // Cleared first so a failed name check leaves adlib off rather than on the old function.
    adlib.enabled = false;
    const std::string& name = args.at(0).AsString();
    if (engine.functions.FindFunction(name) == nullptr) return ReportError(engine, Msg::UnknownFunction, -1);
    adlib.function = name;
    adlib.last = engine.host.Milliseconds();
    int32_t period = args.count() > 1 ? args.at(1).AsInt() : 0;
    // A zero, negative or missing period becomes 250 ms.
    adlib.period = period > 0 ? static_cast<uint32_t>(period) : kDefaultAdlibPeriodMs;
    adlib.enabled = true;
    engine.hooks.runDueAdlib = RunDueAdlib;
    return 0;
}

int AdlibDisable(Engine& engine, ArgList&, Variant&) {
    engine.Family<HostFamily>().adlib.enabled = false;
    engine.hooks.runDueAdlib = nullptr;
    return 0;
}

bool RunAdlib(Engine& engine) {
    AdlibState& adlib = engine.Family<HostFamily>().adlib;
    if (!adlib.enabled || adlib.running) return false;
    uint32_t now = engine.host.Milliseconds();
    // Unsigned subtraction survives the clock's wrap: last 4294967000, now 200 gives 496.
    if (now - adlib.last < adlib.period) return false;
    // Start to start, and a late start is not made up for.
    adlib.last = now;
    const FunctionEntry* function = engine.functions.FindFunction(adlib.function);
    if (function == nullptr) return false;
    adlib.running = true;
    RunInterruptingFunction(engine, function->funcLine);
    adlib.running = false;
    return engine.state == EngineState::Ending;
}

}  // namespace kestro
