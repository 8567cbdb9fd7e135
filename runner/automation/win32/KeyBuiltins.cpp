#include "automation/win32/KeyBuiltins.h"

#include "automation/win32/KeySender.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

// Send(keys [, raw]): with a raw flag other than 0 every character is typed
// as itself.
int Send(Engine& engine, ArgList& args, Variant&) {
    bool raw = args.count() > 1 && args.at(1).AsInt() != 0;
    SendKeys(engine, args.at(0).AsString(), nullptr, raw ? SendMode::Raw : SendMode::Keys);
    return 0;
}

int SendSetCapslockState(Engine& engine, ArgList& args, Variant&) {
    SetCapslock(engine, args.at(0).AsInt() != 0);
    engine.host.ExpectMessages();
    return 0;
}

constexpr BuiltinRegistration kKeyBuiltins[] = {
    {"Send", Send},
    {"SendSetCapslockState", SendSetCapslockState},
};

}  // namespace

std::span<const BuiltinRegistration> KeyBuiltins() { return kKeyBuiltins; }

}  // namespace kestro
