// Running the stored lines one statement at a time.
#pragma once

#include "core/Token.h"

namespace kestro {

class Engine;

// Executes one tokenized line; returns 1 when the statement failed.
int ExecuteStatement(Engine& engine, const TokenList& tokens);

// Runs the stored lines from line 1 until the end of the script, Exit or
// the first error; the state is Ending afterwards.
void RunLines(Engine& engine);

}  // namespace kestro
