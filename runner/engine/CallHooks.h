// Operands that other parts of the engine read: user-function calls and
// macros. The evaluator and the statement dispatcher reach them only here.
#pragma once

#include "core/Token.h"

namespace kestro {

class Engine;

// `name(args...)` at `pos` (the UserFunction token); 0 with pos past the call.
int InvokeUserFunction(Engine& engine, const TokenList& tokens, int& pos, Variant& result);
// `@name` at `pos` (the Macro token); 0 with pos past it.
int EvaluateMacro(Engine& engine, const TokenList& tokens, int& pos, Variant& out);

}  // namespace kestro
