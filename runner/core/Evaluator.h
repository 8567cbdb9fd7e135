// Evaluating expressions: each is compiled on its first run and kept with
// the token list it starts in.
#pragma once

#include "core/CompiledExpression.h"
#include "core/Environment.h"
#include "core/EvalContext.h"
#include "core/Token.h"

namespace kestro {

// Evaluates the expression starting at `pos` and leaves `pos` at the first
// token that cannot continue it (Then, To, Step, a comma, a closing bracket
// or the end of the line). Returns 1 after a reported error.
inline int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) {
    if (context.evaluateInstead) return context.evaluateInstead(context, tokens, pos, out);
    return CompiledExpressionAt(context, tokens, pos).Run(context, tokens, pos, out);
}
// A text literal has its %NAME% references expanded, each time it is read,
// while ExpandEnvStrings is on; any other literal reads as it stands.
inline bool ExpandsWhenRead(const EvalContext& context, const Variant& literal) {
    return literal.IsString() && context.expandEnvStrings;
}
// A literal's value as it reads now.
inline void ReadLiteral(const EvalContext& context, const Variant& literal, Variant& out) {
    if (ExpandsWhenRead(context, literal)) {
        out.SetString(ExpandEnvironmentReferences(literal.AsString()));
    } else {
        out = literal;
    }
}
// The expression's truth (IsTrue of the value).
inline int EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out) {
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value)) return 1;
    out = value.IsTrue();
    return 0;
}
// The expression's value as an integer (AsInt of the value).
int EvaluateInteger(EvalContext& context, const TokenList& tokens, int& pos, int32_t& out);
// The call at `pos` of a call statement (a Builtin or UserFunction token),
// its result discarded; `pos` is left past its closing bracket.
int EvaluateCall(EvalContext& context, const TokenList& tokens, int& pos);
// Error 114 at the token at `pos`, which does not end the line.
int ReportTextAfterStatement(EvalContext& context, const TokenList& tokens, int pos);
// 0 when the token at `pos` ends the line, else error 114 at it.
inline int ExpectEndOfLine(EvalContext& context, const TokenList& tokens, int pos) {
    if (tokens.at(pos).Is(TokenKind::EndOfLine)) return 0;
    return ReportTextAfterStatement(context, tokens, pos);
}

}  // namespace kestro
