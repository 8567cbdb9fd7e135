// The interpreter object: the whole execution state of a running script.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/BuiltinTable.h"
#include "core/EvalContext.h"
#include "core/ScriptLineStore.h"
#include "core/Variant.h"
#include "engine/BlockStack.h"
#include "engine/BuiltinCall.h"
#include "engine/CallHooks.h"
#include "engine/FamilyState.h"
#include "engine/FunctionTable.h"
#include "engine/Host.h"
#include "engine/Macros.h"
#include "engine/Options.h"
#include "engine/OsVersion.h"
#include "engine/Statement.h"
#include "engine/SystemQueries.h"

namespace kestro {

enum class EngineState : int32_t {
    Running = 0,
    Ending = 1,
    Sleeping = 2,
    WinWait = 3,
    WinWaitClose = 4,
    WinWaitActive = 5,
    WinWaitNotActive = 6,
    RunWait = 7,
    ProcessWait = 8,
    ProcessWaitClose = 9,
};

// A wait in progress: Sleep, a window wait, a process wait or RunWait. The
// loop tests the time-out first, then the condition; RunWait has no time-out.
struct Wait {
    uint32_t timeoutMs = 0;  // 0: none
    uint32_t start = 0;      // the clock when the wait began
    // The condition of a window or process wait, with what it waits for;
    // `subject` lives in the frame of the waiting built-in.
    bool (*holds)(Engine& engine, void* subject) = nullptr;
    void* subject = nullptr;
};

// What belongs to the code that runs now, the main flow or one function
// body. A user-function call saves its caller's frame and gives it back when
// the body ends, so that a hot-key or adlib function does not disturb a wait
// in progress.
struct CallFrame {
    int32_t currentLine = 0;
    // Frames of the block stacks below these counts belong to the callers:
    // the running code neither sees nor removes them.
    int32_t ifBase = 0;
    int32_t loopBase = 0;
    int32_t selectBase = 0;
    Wait wait;
};

// What later parts of the run plug into the execution loop. Each returns
// whether it used up the loop's pass; an empty hook does nothing.
struct ServiceHooks {
    // Runs the function of a queued hot key; asked only while a key waits
    // in the host's queue.
    bool (*runQueuedHotKey)(Engine& engine) = nullptr;
    // True while the script is paused from the tray; asked only while the
    // host's tray flags say paused.
    bool (*isPaused)(Engine& engine) = nullptr;
    // Runs the adlib function when it is due; set only while one is enabled.
    void (*runDueAdlib)(Engine& engine) = nullptr;
};

class Engine final : public EvalContext {
public:
    Engine(Host& host, SystemQueries& system, ScriptLineStore& lines);
    ~Engine();

    Host& host;
    SystemQueries& system;
    ScriptLineStore& lines;

    int32_t exitCode = 0;
    EngineState state = EngineState::Running;
    // The value of @error.
    int32_t errorCode = 0;
    // A script error was shown; the run ends with exit code 1.
    bool errorReported = false;
    // The last error shown, and the line it was met on.
    ScriptError lastError{};
    int32_t lastErrorLine = 0;
    // The value a function body returns, and a waiting built-in's result.
    Variant result;

    // Execution loop: active RunLoop invocations, and how the run ends.
    int32_t loopDepth = 0;
    bool closePosted = false;
    bool quitSeen = false;
    // Makes the innermost active RunLoop return.
    bool leaveLoop = false;

    CallFrame frame;
    BlockStack ifStack;
    BlockStack loopStack;
    BlockStack selectStack;
    // Function bodies running (user calls, Call, hot keys, adlib).
    int32_t callDepth = 0;

    FunctionTable functions;
    // The statements of the lines that have run or been scanned.
    StatementTable statements;
    ServiceHooks hooks;
    Options options;

    // Filled once from the system; never changes during the run.
    const OsVersion osVersion;
    // The script's own file: full path, file-name part, directory.
    std::string scriptFullPath;
    std::string scriptName;
    std::string scriptDir;

    // User-function calls; tests may replace them.
    UserFunctionCaller invokeUserFunction = InvokeUserFunction;

    // Binds the family's handlers to their entries of the built-in table.
    void RegisterBuiltins(std::span<const BuiltinRegistration> family);
    // The handler bound to built-in `index`, or nullptr.
    BuiltinHandler HandlerOf(int32_t index) const {
        return index >= 0 && index < kBuiltinCount ? handlers_[static_cast<size_t>(index)] : nullptr;
    }

    // The family's state, made on first use.
    template <class State>
    State& Family() {
        size_t slot = static_cast<size_t>(FamilySlot<State>());
        if (slot >= families_.size()) families_.resize(slot + 1);
        if (!families_[slot]) families_[slot] = std::make_unique<State>();
        return static_cast<State&>(*families_[slot]);
    }

    // Inside a function body (not the main flow of the script).
    bool InFunction() const { return callDepth > 0; }
    // Loops started by the code that runs now (the current function call, or
    // the main flow); the loops of a caller are out of reach.
    bool LoopsRunning() const { return loopStack.Count() > frame.loopBase; }
    const BlockFrame& TopLoop() const { return LoopsRunning() ? loopStack.Top() : noFrame_; }
    const BlockFrame& TopIf() const { return ifStack.Count() > frame.ifBase ? ifStack.Top() : noFrame_; }
    const BlockFrame& TopSelect() const {
        return selectStack.Count() > frame.selectBase ? selectStack.Top() : noFrame_;
    }

    // The value of @error; returns n.
    int32_t SetError(int32_t n) { errorCode = n; return n; }

    // What the core's expressions ask of the engine.
    int CallBuiltin(int32_t index, ArgList& args, Variant& out) override;
    int CallUserFunction(const CallSite& call, Variant& out) override { return invokeUserFunction(*this, call, out); }
    int ReadMacro(int32_t index, Variant& out) override { return EvaluateMacro(*this, index, out); }
    int Report(const ScriptError& error) override;
    const void* FindUserFunction(std::string_view name) override { return functions.FindFunction(name); }
    int32_t FindMacro(std::string_view name) override { return kestro::FindMacro(name); }

private:
    std::array<BuiltinHandler, kBuiltinCount> handlers_{};
    std::vector<std::unique_ptr<FamilyState>> families_;
    BlockFrame noFrame_;
};

}  // namespace kestro
