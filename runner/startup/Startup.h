// The run between the split command line and the exit code: choose the
// script source, load and freeze the lines, then execute them.
#pragma once

#include "startup/CommandLine.h"

namespace kestro {

class Engine;

// Fills LaunchOptions from the arguments and publishes them as $CmdLine.
void BuildCmdLine(Engine& engine, ArgumentVector& args, LaunchOptions& options);

// Runs the whole script; the exit code is left in engine.exitCode.
void RunProgram(Engine& engine, ArgumentVector& args, LaunchOptions& options);

}  // namespace kestro
