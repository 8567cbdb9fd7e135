#include "automation/win32/ControlSend.h"

#include "automation/win32/ControlSearch.h"
#include "automation/win32/KeySender.h"
#include "automation/win32/SearchTrace.h"
#include "automation/win32/WindowSearch.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

// ControlSend(title, text, control, keys [, raw]): the keys are posted to the
// control; modifiers and the other keys of the global set still go as system
// input, with the input shared with the control's thread meanwhile.
int ControlSend(Engine& engine, ArgList& args, Variant&) {
    engine.host.ExpectMessages();
    HWND window = FindWindowOfArgs(engine, args);
    ControlSearch search;
    if (window == nullptr) {
        engine.SetError(1);
        return 0;
    }
    if (!search.FindControl(window, args.at(2).AsString())) {
        TraceControlMiss(engine, window, args.at(2).AsString());
        engine.SetError(1);
        return 0;
    }
    bool raw = args.count() > 4 && args.at(4).AsInt() != 0;
    SendKeys(engine, args.at(3).AsString(), search.foundControl, raw ? SendMode::Raw : SendMode::Keys);
    return 0;
}

constexpr BuiltinRegistration kControlSendBuiltins[] = {
    {"ControlSend", ControlSend},
};

}  // namespace

std::span<const BuiltinRegistration> ControlSendBuiltins() { return kControlSendBuiltins; }

}  // namespace kestro
