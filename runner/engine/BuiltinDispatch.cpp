#include "engine/BuiltinDispatch.h"

#include <array>

#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "core/BuiltinTable.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

int CopyArguments(Engine& engine, const TokenList& tokens, int& pos, TokenList& arguments) {
    if (BorrowArgumentTokens(tokens, pos, arguments)) return 0;
    return ReportError(engine, Msg::FunctionCallParse, tokens.at(pos - 1).column);
}

int EvaluateArguments(Engine& engine, const TokenList& arguments, ArgList& args) {
    int i = 0;
    while (!arguments.at(i).Is(TokenKind::EndOfLine)) {
        if (EvaluateExpression(engine, arguments, i, args.AppendNew())) return 1;
        if (arguments.at(i).Is(TokenKind::Comma)) ++i;  // a comma before ')' is ignored
    }
    return 0;
}

}  // namespace

bool BorrowArgumentTokens(const TokenList& tokens, int& pos, TokenList& arguments) {
    int first = pos;
    int depth = 0;
    for (;; ++pos) {
        const Token& token = tokens.at(pos);
        if (token.Is(TokenKind::EndOfLine)) return false;
        if (token.Is(TokenKind::LeftParen)) {
            ++depth;
        } else if (token.Is(TokenKind::RightParen) && depth-- == 0) {
            arguments.Borrow(tokens, first, pos - first, token.column);
            ++pos;
            return true;
        }
    }
}

int InvokeBuiltin(Engine& engine, const TokenList& tokens, int& pos, Variant& result) {
    const Token& name = tokens.at(pos);
    int32_t index = name.value.AsInt();
    ++pos;
    if (!tokens.at(pos).Is(TokenKind::LeftParen))
        return ReportError(engine, Msg::FunctionCallParse, tokens.at(pos).column);
    ++pos;
    TokenList arguments;
    if (CopyArguments(engine, tokens, pos, arguments)) return 1;
    ArgList args;
    if (EvaluateArguments(engine, arguments, args)) return 1;
    if (args.count() < BuiltinMin(index) || args.count() > BuiltinMax(index))
        return ReportError(engine, Msg::ParameterCount, name.column);
    return CallBuiltin(engine, index, args, result);
}

int CallBuiltin(Engine& engine, int32_t index, ArgList& args, Variant& result) {
    result.SetInt(1);
    engine.errorCode = 0;
    // "UNUSED" fails without a message; the run goes on with the next line.
    if (index == kUnusedBuiltin) return 1;
    BuiltinHandler handler = engine.HandlerOf(index);
    if (handler == nullptr)
        return ReportErrorWithText(engine, Msg::BuiltinUnavailable, BuiltinName(index));
    return handler(engine, args, result);
}

}  // namespace kestro
