// Operands that other parts of the engine read: user-function calls and
// macros. The evaluator and the statement dispatcher reach them through the
// Engine's readers; user-function calls start as the default below.
#pragma once

namespace kestro {

class Engine;
class TokenList;
class Variant;

// Reads the operand at `pos` into `out`; 0 with pos past it, 1 after a
// reported error.
using OperandReader = int (*)(Engine& engine, const TokenList& tokens, int& pos, Variant& out);

// `name(args...)`: the user-function call (engine/UserFunctions).
int InvokeUserFunction(Engine& engine, const TokenList& tokens, int& pos, Variant& out);

}  // namespace kestro
