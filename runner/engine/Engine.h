// The interpreter object: the whole execution state of a running script.
#pragma once

#include <cstdint>
#include <string>

#include "core/Variant.h"
#include "core/VariableTable.h"
#include "engine/BlockStack.h"
#include "engine/CallHooks.h"
#include "engine/FunctionTable.h"
#include "host/Host.h"
#include "startup/ScriptLineStore.h"
#include "system/FileHandles.h"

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

// What later parts of the run plug into the execution loop. Each returns
// whether it used up the loop's pass; an empty hook does nothing.
struct ServiceHooks {
    // Runs the function of a queued hot key.
    bool (*runQueuedHotKey)(Engine& engine) = nullptr;
    // True while the script is paused from the tray.
    bool (*isPaused)(Engine& engine) = nullptr;
    // Runs the adlib function when it is due.
    void (*runDueAdlib)(Engine& engine) = nullptr;
    // One poll of a RunWait process.
    bool (*pollRunWait)(Engine& engine) = nullptr;
    // The condition of a window or process wait (the states of the same
    // names); false until the family that sets the state installs it.
    bool (*waitConditionHolds)(Engine& engine) = nullptr;
};

class Engine {
public:
    Engine(Host& host, ScriptLineStore& lines) : host(host), lines(lines) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Host& host;
    ScriptLineStore& lines;

    int32_t exitCode = 0;
    int32_t currentLine = 0;
    EngineState state = EngineState::Running;
    int32_t errorCode = 0;

    // Execution loop: active RunLoop invocations, and how the run ends.
    int32_t loopDepth = 0;
    bool closePosted = false;
    bool quitSeen = false;
    // Makes the innermost active RunLoop return.
    bool leaveLoop = false;

    BlockStack ifStack;
    BlockStack loopStack;
    BlockStack selectStack;
    // Frames below these counts belong to the callers of the running
    // function: its statements neither see nor remove them.
    int32_t ifBase = 0;
    int32_t loopBase = 0;
    int32_t selectBase = 0;
    // Function bodies running (user calls, Call, hot keys, adlib).
    int32_t callDepth = 0;

    FunctionTable functions;

    // Waits: Sleep and the window waits; the process waits.
    uint32_t waitTimeoutMs = 0;  // 0: none
    uint32_t waitStart = 0;
    std::string processName;
    uint32_t processTimeout = 0;
    uint32_t processStart = 0;
    // Option "WinWaitDelay": pause after a window wait's condition is met.
    uint32_t winWaitDelay = 250;

    ServiceHooks hooks;
    // A script error was shown; the run ends with exit code 1.
    bool errorReported = false;
    Variant result;
    // Files opened by FileOpen; destroying the Engine closes them.
    FileHandleTable fileHandles;

    VariableTable variables;

    // Option "ExpandEnvStrings": string literals have their %NAME%
    // references expanded as they are read.
    bool expandEnvStrings = false;

    // Readers of user-function calls and macros; tests may replace them. The
    // macro reader knows only @error until the macros are built.
    OperandReader invokeUserFunction = InvokeUserFunction;
    OperandReader evaluateMacro = EvaluateErrorMacro;

    // Inside a function body (not the main flow of the script).
    bool InFunction() const { return callDepth > 0; }
    // Loops started by the code that runs now (the current function call, or
    // the main flow); the loops of a caller are out of reach.
    bool LoopsRunning() const { return loopStack.Count() > loopBase; }
    const BlockFrame& TopLoop() const { return LoopsRunning() ? loopStack.Top() : noFrame_; }
    const BlockFrame& TopIf() const { return ifStack.Count() > ifBase ? ifStack.Top() : noFrame_; }
    const BlockFrame& TopSelect() const { return selectStack.Count() > selectBase ? selectStack.Top() : noFrame_; }

    // The value of @error; returns n.
    int32_t SetError(int32_t n) { errorCode = n; return n; }

private:
    BlockFrame noFrame_;
};

}  // namespace kestro
