#include "engine/Engine.h"

#include "core/ErrorReporter.h"
#include "engine/BuiltinDispatch.h"
#include "engine/CoreBuiltins.h"
#include "engine/OptionBuiltins.h"

namespace kestro {

int32_t NextFamilySlot() {
    static int32_t next = 0;
    return next++;
}

Engine::Engine(Host& host, SystemQueries& system, ScriptLineStore& lines)
    : host(host), system(system), lines(lines), osVersion(MakeOsVersion(system.QueryOsVersion())) {
    RegisterBuiltins(CoreBuiltins());
    RegisterBuiltins(OptionBuiltins());
}

Engine::~Engine() {
    // The newest state may use what older ones hold.
    while (!families_.empty()) families_.pop_back();
}

void Engine::RegisterBuiltins(std::span<const BuiltinRegistration> family) {
    // A name the table does not know is caught by the unit tests of the
    // families.
    for (const BuiltinRegistration& registration : family) {
        int32_t index = FindBuiltin(registration.name);
        if (index >= 0) handlers_[static_cast<size_t>(index)] = registration.handler;
    }
}

int Engine::CallBuiltin(int32_t index, ArgList& args, Variant& out) {
    return kestro::CallBuiltin(*this, index, args, out);
}

int Engine::Report(const ScriptError& error) {
    lastError = error;
    lastError.extraText = {};  // the text it points to does not outlive the call
    lastErrorLine = frame.currentLine;
    std::string message = host.LoadMessage(static_cast<int>(error.message));
    std::string text = error.hasExtraText
                           ? BuildErrorTextWithExtra(lines, frame.currentLine, message, error.extraText)
                           : BuildErrorText(lines, frame.currentLine, message, error.column);
    host.ShowErrorBox(host.LoadMessage(static_cast<int>(Msg::Title)), text);
    state = EngineState::Ending;
    errorReported = true;
    return 1;
}

}  // namespace kestro
