// The interpreter object: the whole execution state of a running script.
#pragma once

#include <cstdint>
#include <string>

#include "automation/KeySenderSettings.h"
#include "core/Variant.h"
#include "core/VariableTable.h"
#include "engine/BlockStack.h"
#include "engine/CallHooks.h"
#include "engine/FunctionTable.h"
#include "engine/LineTokens.h"
#include "engine/Macros.h"
#include "engine/OsVersion.h"
#include "host/Adlib.h"
#include "host/Host.h"
#include "host/HotKeyBuiltins.h"
#include "host/HotKeys.h"
#include "host/TrayBuiltins.h"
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
    // Runs the function of a queued hot key; asked only while a key waits
    // in the host's queue.
    bool (*runQueuedHotKey)(Engine& engine) = nullptr;
    // True while the script is paused from the tray; asked only while the
    // host's tray flags say paused.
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
    Engine(Host& host, ScriptLineStore& lines)
        : host(host), lines(lines), osVersion(MakeOsVersion(host.QueryOsVersion())), hotKeySlots(host) {
        InstallHotKeyHooks(*this);
        InstallPauseHook(*this);
    }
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

    ServiceHooks hooks;
    // A script error was shown; the run ends with exit code 1.
    bool errorReported = false;
    Variant result;
    // Files opened by FileOpen; destroying the Engine closes them.
    FileHandleTable fileHandles;

    VariableTable variables;
    // The token lists of the lines that have run or been scanned.
    LineTokenCache lineTokens;

    // Option "ExpandEnvStrings": string literals have their %NAME%
    // references expanded as they are read.
    bool expandEnvStrings = false;
    // The other run-time options of KestroSetOption, at their defaults.
    int32_t mouseClickDelay = 10;
    int32_t mouseClickDownDelay = 10;
    int32_t mouseClickDragDelay = 250;
    bool mouseCoordScreen = true;   // false: relative to the active window
    bool pixelCoordScreen = true;
    // A program that cannot be started ends the script rather than set @error.
    bool runErrorsFatal = true;
    int32_t winWaitDelay = 250;     // pause after a window wait or action
    bool detectHiddenText = false;  // window search reads hidden controls' text
    int32_t titleMatchMode = 1;     // 1 start, 2 anywhere, 3 exact
    KeySenderSettings keySender;

    // Filled once from the system; never changes during the run.
    const OsVersion osVersion;
    // The script's own file: full path, file-name part, directory.
    std::string scriptFullPath;
    std::string scriptName;
    std::string scriptDir;

    // Hot keys bound to functions, and the adlib function.
    HotKeySlots hotKeySlots;
    AdlibState adlib;

    // Expressions of kept lines run as trees translated once; tests turn it
    // off to compare with the evaluator that reads the tokens every time.
    bool translateExpressions = true;

    // Readers of user-function calls and macros; tests may replace them.
    OperandReader invokeUserFunction = InvokeUserFunction;
    OperandReader evaluateMacro = EvaluateMacro;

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
