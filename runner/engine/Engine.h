// The interpreter object: the whole execution state of a running script.
#pragma once

#include <cstdint>

#include "automation/KeySenderSettings.h"
#include "core/Variant.h"
#include "core/VariableTable.h"
#include "engine/CallHooks.h"
#include "engine/Macros.h"
#include "engine/OsVersion.h"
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
    Engine(Host& host, ScriptLineStore& lines)
        : host(host), lines(lines), osVersion(MakeOsVersion(host.QueryOsVersion())) {}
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
    // The main window's tray timer shows or removes the icon to match.
    bool trayIconVisible = true;

    // Filled once from the system; never changes during the run.
    const OsVersion osVersion;
    // The script's own file: full path, file-name part, directory.
    std::string scriptFullPath;
    std::string scriptName;
    std::string scriptDir;

    // Readers of user-function calls and macros, installed by the parts
    // that own those; the default knows no user function.
    OperandReader invokeUserFunction = InvokeUnknownFunction;
    OperandReader evaluateMacro = EvaluateMacro;

    // The value of @error; returns n.
    int32_t SetError(int32_t n) { errorCode = n; return n; }
};

}  // namespace kestro
