// The interpreter object: the whole execution state of a running script.
#pragma once

#include <cstdint>

#include "core/Variant.h"
#include "core/VariableTable.h"
#include "engine/CallHooks.h"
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
    // A script error was shown; the run ends with exit code 1.
    bool errorReported = false;
    Variant result;
    // Files opened by FileOpen; destroying the Engine closes them.
    FileHandleTable fileHandles;

    VariableTable variables;

    // Option "ExpandEnvStrings": string literals have their %NAME%
    // references expanded as they are read.
    bool expandEnvStrings = false;

    // Readers of user-function calls and macros, installed by the parts
    // that own those; the defaults know no function and only @error.
    OperandReader invokeUserFunction = InvokeUnknownFunction;
    OperandReader evaluateMacro = EvaluateErrorMacro;

    // The value of @error; returns n.
    int32_t SetError(int32_t n) { errorCode = n; return n; }
};

}  // namespace kestro
