// Expressions: an operator-precedence parser with two stacks over the
// tokens of one line.
#pragma once

#include "core/Token.h"

namespace kestro {

class CompiledExpression;
class EvalContext;

// Evaluates the expression starting at `pos` and leaves `pos` at the first
// token that cannot continue it (Then, To, Step, a comma, a closing bracket
// or the end of the line). Returns 1 after a reported error.
int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out);
// The same, with the expression's translation (or nullptr when it has none)
// already looked up by the caller.
int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out,
                       const CompiledExpression* translated);
int EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out);
// The expression's value as an integer (AsInt of the value).
int EvaluateInteger(EvalContext& context, const TokenList& tokens, int& pos, int32_t& out);

// 0 when the token at `pos` ends the line, else error 114 at it.
int ExpectEndOfLine(EvalContext& context, const TokenList& tokens, int pos);

}  // namespace kestro
