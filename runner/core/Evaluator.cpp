#include "core/Evaluator.h"

#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/EvalContext.h"

namespace kestro {

int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) {
    if (context.evaluateInstead) return context.evaluateInstead(context, tokens, pos, out);
    return CompiledExpressionAt(context, tokens, pos).Run(context, tokens, pos, out);
}

int EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out) {
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value)) return 1;
    out = value.IsTrue();
    return 0;
}

int EvaluateInteger(EvalContext& context, const TokenList& tokens, int& pos, int32_t& out) {
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value)) return 1;
    out = value.AsInt();
    return 0;
}

int EvaluateCall(EvalContext& context, const TokenList& tokens, int& pos) {
    Variant result;
    return CompiledCallAt(context, tokens, pos).Run(context, tokens, pos, result);
}

int ExpectEndOfLine(EvalContext& context, const TokenList& tokens, int pos) {
    const Token& token = tokens.at(pos);
    if (token.Is(TokenKind::EndOfLine)) return 0;
    return ReportError(context, Msg::TextAfterStatement, token.column);
}

}  // namespace kestro
