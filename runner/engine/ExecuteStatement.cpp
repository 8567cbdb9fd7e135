#include "engine/ExecuteStatement.h"

#include "core/Assignment.h"
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "engine/BlockStatements.h"
#include "engine/BuiltinDispatch.h"
#include "engine/Engine.h"
#include "engine/UserFunctions.h"

namespace kestro {

namespace {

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

int ExecuteKeyword(Engine& engine, const TokenList& tokens, int pos, int32_t& nextLine) {
    switch (static_cast<Keyword>(tokens.at(pos).value.AsInt())) {
    case Keyword::If: return ExecuteIf(engine, tokens, pos, nextLine);
    case Keyword::Else:
    case Keyword::ElseIf: return ExecuteElse(engine, tokens, pos, nextLine);
    case Keyword::EndIf: return ExecuteEndIf(engine, tokens, pos, nextLine);
    case Keyword::Select: return ExecuteSelect(engine, tokens, pos, nextLine);
    case Keyword::Case: return ExecuteCase(engine, tokens, pos, nextLine);
    case Keyword::EndSelect: return ExecuteEndSelect(engine, tokens, pos, nextLine);
    case Keyword::While: return ExecuteWhile(engine, tokens, pos, nextLine);
    case Keyword::Wend:
    case Keyword::Next: return ExecuteLoopEnd(engine, tokens, pos, nextLine);
    case Keyword::Do: return ExecuteDo(engine, tokens, pos, nextLine);
    case Keyword::Until: return ExecuteUntil(engine, tokens, pos, nextLine);
    case Keyword::For: return ExecuteFor(engine, tokens, pos, nextLine);
    case Keyword::ExitLoop: return ExecuteExitLoop(engine, tokens, pos, nextLine);
    case Keyword::ContinueLoop: return ExecuteContinueLoop(engine, tokens, pos, nextLine);
    case Keyword::Dim: return ExecuteDeclaration(engine, tokens, pos, ScopeMode::Any);
    case Keyword::Local: return ExecuteDeclaration(engine, tokens, pos, ScopeMode::LocalOnly);
    case Keyword::Global: return ExecuteDeclaration(engine, tokens, pos, ScopeMode::GlobalOnly);
    case Keyword::Func: return ExecuteFunc(engine, tokens, pos, nextLine);
    case Keyword::EndFunc:
        engine.leaveLoop = true;
        return 0;
    case Keyword::Return: return ExecuteReturn(engine, tokens, pos);
    case Keyword::Exit: return ExecuteExit(engine, tokens, pos);
    case Keyword::And: case Keyword::Or: case Keyword::Not: case Keyword::Then:
    case Keyword::To: case Keyword::Step: case Keyword::ByRef:
        return ReportError(engine, Msg::InvalidKeyword, -1);
    }
    return ReportError(engine, Msg::InvalidKeyword, -1);
}

// A call whose result is discarded; nothing may follow its closing bracket.
int ExecuteCall(Engine& engine, const TokenList& tokens) {
    int pos = 0;
    if (EvaluateCall(engine, tokens, pos)) return 1;
    return ExpectEndOfLine(engine, tokens, pos);
}

}  // namespace

int ExecuteStatement(Engine& engine, const TokenList& tokens, int32_t& nextLine) {
    int pos = 0;
    const Token& first = tokens.at(0);
    switch (first.kind) {
    case TokenKind::Keyword: return ExecuteKeyword(engine, tokens, pos, nextLine);
    case TokenKind::Builtin:
    case TokenKind::UserFunction: return ExecuteCall(engine, tokens);
    case TokenKind::Variable: return ExecuteAssignment(engine, tokens, pos);
    case TokenKind::EndOfLine: return 0;
    default: return ReportError(engine, Msg::ParseLine, first.column);
    }
}

}  // namespace kestro
