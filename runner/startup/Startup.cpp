#include "startup/Startup.h"

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "engine/PreScan.h"
#include "engine/RunLoop.h"
#include "engine/ScriptPaths.h"
#include "startup/PackedScript.h"
#include "core/qmath.h"

namespace kestro {

namespace {

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

// $CmdLine[0] is the count, then the arguments in order as texts.
void FillCmdLine(Variant& cmdLine, const std::vector<std::string>& arguments) {
    SubscriptList size;
    size.Push(static_cast<int32_t>(arguments.size() + 1));
    cmdLine.Dimension(size);
    SubscriptList index;
    index.Push(0);
    cmdLine.Element(index)->SetInt(static_cast<int32_t>(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i) {
        index.Clear();
        index.Push(static_cast<int32_t>(i + 1));
        cmdLine.Element(index)->SetString(arguments[i]);
    }
}

}  // namespace

void BuildCmdLine(Engine& engine, ArgumentVector& args, LaunchOptions& options) {
    // The first variable of the run, created at level 0: a global.
    engine.variables.Assign("CmdLine", Variant(), ScopeMode::Any);
    Variant& cmdLine = *engine.variables.Find("CmdLine", ScopeMode::Any);
    options.scriptPath = engine.system.ProgramPath();
    std::string first;
    if (!NextArgument(args, first)) {
        FillCmdLine(cmdLine, {});
        return;
    }
    if (EqualsNoCaseAscii(first, "/c")) {
        // Arguments after the one-line script are not visible to it.
        options.oneLineMode = true;
        NextArgument(args, options.oneLineText);
        FillCmdLine(cmdLine, {});
        return;
    }
    FillCmdLine(cmdLine, args.items);
}

void RunProgram(Engine& engine, ArgumentVector& args, LaunchOptions& options) {
    BuildCmdLine(engine, args, options);
    if (options.oneLineMode) {
        engine.lines.AddLine(1, options.oneLineText, -1);
    } else if (!LoadPackedScript(engine.host, engine.lines, options.scriptPath)) {
        engine.exitCode = 1;
        return;
    }
    engine.lines.Freeze();
    if (!CheckBlocks(engine) || !ScanFunctions(engine)) {
        engine.lines.Clear();
        engine.exitCode = 1;
        return;
    }
    SetScriptPaths(engine, options.scriptPath);
    qmath::SeedAtStartup();
    engine.host.OpenMainWindow(engine.scriptName);
    RunLoop(engine, 1);
    engine.lines.Clear();
    // A run ended by a script error reports failure to whoever started it.
    if (engine.errorReported) engine.exitCode = 1;
}

}  // namespace kestro
