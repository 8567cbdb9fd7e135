#include "startup/Startup.h"

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "startup/PackedScript.h"

namespace kestro {

namespace {

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

// FIXME: the line loop of the engine; until statements can be read every
// stored line is reported as unparsable.
void RunLines(Engine& engine) {
    engine.currentLine = 1;
    if (engine.lines.LineText(1)) ReportError(engine, Msg::ParseLine, 0);
    engine.state = EngineState::Ending;
}

}  // namespace

void BuildCmdLine(Engine& engine, ArgumentVector& args, LaunchOptions& options) {
    // FIXME: $CmdLine is published once variables exist.
    options.scriptPath = engine.host.ProgramPath();
    std::string first;
    if (!NextArgument(args, first)) return;
    if (EqualsNoCaseAscii(first, "/c")) {
        options.oneLineMode = true;
        NextArgument(args, options.oneLineText);
    }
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
    RunLines(engine);
    engine.lines.Clear();
    // A run ended by a script error reports failure to whoever started it.
    if (engine.errorReported) engine.exitCode = 1;
}

}  // namespace kestro
