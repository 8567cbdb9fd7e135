/*
 * Binds system hot keys to user functions and runs them between statements. HotKeySet parses the
 * key text and packs it into a key code. It then rebinds or removes a matching slot, or registers
 * the key in the first free slot the host accepts. The window procedure queues pressed ids.
 * DispatchHotKey pops one, finds its slot and runs the function through RunInterruptingFunction,
 * and the running flag keeps hot-key functions from nesting.
 */
#include "host/HotKeys.h"

#include "automation/KeyNames.h"
#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "engine/UserFunctions.h"
#include "host/HostFamily.h"

namespace kestro {

namespace {

int32_t KeyCodeOf(const Hotkey& key) {
    int32_t bits = (key.shift ? kModShift : 0) | (key.ctrl ? kModCtrl : 0) | (key.alt ? kModAlt : 0) |
                   (key.win ? kModWin : 0);
    // Example: vk 0x41 with Ctrl and Shift gives 0x410006; RegisterInFreeSlot splits it back into
    // the low 16 bits and the bits above.
    return key.vk * 65536 + bits;
}

HotKeySlot* SlotWith(HotKeySlots& table, int32_t keyCode) {
    for (HotKeySlot& slot : table.slots)
        if (slot.used && slot.keyCode == keyCode) return &slot;
    return nullptr;
}

// The first free slot the system lets us register the key for; false when
// none is left.
bool RegisterInFreeSlot(Engine& engine, int32_t keyCode, const std::string& functionName) {
    auto& slots = engine.Family<HostFamily>().hotKeys.slots;
    for (int32_t position = 0; position < kHotKeySlotCount; ++position) {
        HotKeySlot& slot = slots[position];
        if (slot.used) continue;
        // The id follows the position, so slot 3 registers 0xC003.
        int32_t id = kFirstHotKeyId + position;
        // A refused registration skips this slot and tries the next free one with its own id.
        if (!engine.Family<HostFamily>().hotKeyHost->RegisterHotKey(id, static_cast<uint32_t>(keyCode & 0xFFFF),
                                                                  static_cast<uint8_t>(keyCode >> 16)))
            continue;
        slot = HotKeySlot{true, id, keyCode, functionName};
        return true;
    }
    return false;
}

}  // namespace

int HotKeySet(Engine& engine, ArgList& args, Variant& result) {
    // With one argument the name reads "0": the key is held but runs nothing.
    const std::string& functionName = args.at(1).AsString();
    bool withFunction = args.count() > 1;
    if (withFunction && engine.functions.FindFunction(functionName) == nullptr)
        return ReportError(engine, Msg::UnknownFunction, -1);
    Hotkey key;
    // An unparsable key text gives 0 without reporting an error.
    if (!ParseHotkey(args.at(0).AsString(), engine.Family<HostFamily>().hotKeyHost->KeyLayout(), key)) {
        result.SetInt(0);
        return 0;
    }
    int32_t keyCode = KeyCodeOf(key);
    // A key already bound is rebound or removed in place, with no new registration.
    if (HotKeySlot* slot = SlotWith(engine.Family<HostFamily>().hotKeys, keyCode)) {
        if (withFunction) {
            slot->functionName = functionName;
        } else {
            engine.Family<HostFamily>().hotKeyHost->UnregisterHotKey(slot->id);
            *slot = HotKeySlot{};
        }
        return 0;
    }
    if (!RegisterInFreeSlot(engine, keyCode, functionName)) result.SetInt(0);
    return 0;
}

void RunInterruptingFunction(Engine& engine, int32_t funcLine) {
    EngineState saved = engine.state;
    // Running lets the nested loop execute whatever state was interrupted; the saved state returns
    // unless the run is Ending.
    engine.state = EngineState::Running;
    RunFunctionBody(engine, funcLine + 1, true, true);
    if (engine.state != EngineState::Ending) engine.state = saved;
}

bool DispatchHotKey(Engine& engine) {
    HotKeySlots& table = engine.Family<HostFamily>().hotKeys;
    if (table.running) return false;
    int32_t id = 0;
    if (!engine.host.PressedHotKeys().Pop(id)) return false;
    const HotKeySlot* slot = nullptr;
    for (const HotKeySlot& candidate : table.slots)
        if (candidate.used && candidate.id == id) slot = &candidate;
    // Unregistered since it was pressed, or held without a function.
    if (slot == nullptr) return false;
    const FunctionEntry* function = engine.functions.FindFunction(slot->functionName);
    // The popped id is already consumed, so a press whose function is gone is dropped, not
    // retried.
    if (function == nullptr) return false;
    table.running = true;
    RunInterruptingFunction(engine, function->funcLine);
    table.running = false;
    return true;
}

}  // namespace kestro
