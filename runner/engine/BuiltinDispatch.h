// Calls of built-in functions: the argument list syntax and the dispatch.
#pragma once

#include "core/Token.h"
#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

// `Name(arg, ...)` at `pos` (the Builtin token): evaluates the arguments
// left to right, checks their count and calls the built-in. Returns 0 with
// `pos` past the closing bracket, non-zero when the call failed.
int InvokeBuiltin(Engine& engine, const TokenList& tokens, int& pos, Variant& result);

// Runs built-in `index` with result preset to integer 1 and @error to 0.
int CallBuiltin(Engine& engine, int32_t index, ArgList& args, Variant& result);

// Makes `arguments` borrow the tokens of `tokens` up to the bracket that
// closes the one before `pos`, with that bracket read as EndOfLine, and
// leaves `pos` past it; false (pos on the end of the line) when the line
// ends first. `tokens` must outlive `arguments`. Calls of built-ins and of
// user functions share this argument syntax.
bool BorrowArgumentTokens(const TokenList& tokens, int& pos, TokenList& arguments);

}  // namespace kestro
