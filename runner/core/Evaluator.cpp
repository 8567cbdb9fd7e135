/*
 * Small entry points over compiled expressions: an integer-valued expression, a call statement
 * whose value is dropped, and the error for text after a statement.
 */
#include "core/Evaluator.h"

#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/EvalContext.h"

namespace kestro {

int EvaluateInteger(EvalContext& context, const TokenList& tokens, int& pos, int32_t& out) {
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value)) return 1;
    // On error `out` is left unchanged.
    out = value.AsInt();
    return 0;
}

int EvaluateCall(EvalContext& context, const TokenList& tokens, int& pos) {
    Variant result;
    // The call form compiles one operand only.
    return CompiledCallAt(context, tokens, pos).Run(context, tokens, pos, result);
}

int ReportTextAfterStatement(EvalContext& context, const TokenList& tokens, int pos) {
    return ReportError(context, Msg::TextAfterStatement, tokens.at(pos).column);
}

}  // namespace kestro
