// Evaluating expressions: each is compiled on its first run and kept with
// the token list it starts in.
#pragma once

#include "core/Token.h"

namespace kestro {

class EvalContext;

// Evaluates the expression starting at `pos` and leaves `pos` at the first
// token that cannot continue it (Then, To, Step, a comma, a closing bracket
// or the end of the line). Returns 1 after a reported error.
int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out);
int EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out);
// The expression's value as an integer (AsInt of the value).
int EvaluateInteger(EvalContext& context, const TokenList& tokens, int& pos, int32_t& out);
// The call at `pos` of a call statement (a Builtin or UserFunction token),
// its result discarded; `pos` is left past its closing bracket.
int EvaluateCall(EvalContext& context, const TokenList& tokens, int& pos);
// 0 when the token at `pos` ends the line, else error 114 at it.
int ExpectEndOfLine(EvalContext& context, const TokenList& tokens, int pos);

}  // namespace kestro
