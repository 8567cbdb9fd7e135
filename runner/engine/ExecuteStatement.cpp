#include "engine/ExecuteStatement.h"

#include "core/Assignment.h"
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "core/Lexer.h"
#include "engine/BuiltinDispatch.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

int ExpectEndOfLine(Engine& engine, const TokenList& tokens, int pos) {
    const Token& token = tokens.at(pos);
    if (token.Is(TokenKind::EndOfLine)) return 0;
    return ReportError(engine, Msg::TextAfterStatement, token.column);
}

// `Exit [code]`: ends the run, setting the exit code when one is given.
int ExecuteExit(Engine& engine, const TokenList& tokens, int pos) {
    ++pos;
    if (!tokens.at(pos).Is(TokenKind::EndOfLine)) {
        Variant code;
        if (EvaluateExpression(engine, tokens, pos, code)) return 1;
        if (ExpectEndOfLine(engine, tokens, pos)) return 1;
        engine.exitCode = code.AsInt();
    }
    engine.state = EngineState::Ending;
    return 0;
}

int ExecuteKeyword(Engine& engine, const TokenList& tokens, int pos) {
    const Token& token = tokens.at(pos);
    switch (static_cast<Keyword>(token.value.AsInt())) {
    case Keyword::Dim: return ExecuteDeclaration(engine, tokens, pos, ScopeMode::Any);
    case Keyword::Local: return ExecuteDeclaration(engine, tokens, pos, ScopeMode::LocalOnly);
    case Keyword::Global: return ExecuteDeclaration(engine, tokens, pos, ScopeMode::GlobalOnly);
    case Keyword::Exit: return ExecuteExit(engine, tokens, pos);
    case Keyword::And: case Keyword::Or: case Keyword::Not: case Keyword::Then:
    case Keyword::To: case Keyword::Step: case Keyword::ByRef:
        return ReportError(engine, Msg::InvalidKeyword, -1);
    default:
        // FIXME: blocks, loops and functions are not run yet; say so
        // rather than skip the statement.
        return ReportErrorWithText(engine, Msg::StatementUnavailable, KeywordName(static_cast<Keyword>(token.value.AsInt())));
    }
}

// A call whose result is discarded; nothing may follow its closing bracket.
int ExecuteCall(Engine& engine, const TokenList& tokens, OperandReader call) {
    int pos = 0;
    Variant result;
    if (call(engine, tokens, pos, result)) return 1;
    return ExpectEndOfLine(engine, tokens, pos);
}

}  // namespace

int ExecuteStatement(Engine& engine, const TokenList& tokens) {
    int pos = 0;
    const Token& first = tokens.at(0);
    switch (first.kind) {
    case TokenKind::Keyword: return ExecuteKeyword(engine, tokens, pos);
    case TokenKind::Builtin: return ExecuteCall(engine, tokens, InvokeBuiltin);
    case TokenKind::UserFunction: return ExecuteCall(engine, tokens, engine.invokeUserFunction);
    case TokenKind::Variable: return ExecuteAssignment(engine, tokens, pos);
    case TokenKind::EndOfLine: return 0;
    default: return ReportError(engine, Msg::ParseLine, first.column);
    }
}

void RunLines(Engine& engine) {
    TokenList tokens;
    for (int32_t line = 1; engine.state != EngineState::Ending; ++line) {
        auto text = engine.lines.LineText(line);
        if (!text) break;
        engine.currentLine = line;
        if (Tokenize(engine, *text, tokens)) break;
        // A failed statement without a message (a call of "UNUSED") lets
        // the run go on; every reported error has set the state Ending.
        ExecuteStatement(engine, tokens);
    }
    engine.state = EngineState::Ending;
}

}  // namespace kestro
