/*
 * Dispatches one compiled statement by its kind to the handler that runs it. Block statements get
 * `nextLine` so they can change which line runs next, while plain statements only read their
 * tokens. Exit and EndFunc work through engine state: Exit sets the state to Ending, and EndFunc
 * sets `leaveLoop` so the innermost RunLoop returns. A misplaced keyword or an unreadable line
 * reports an error.
 */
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
int ExecuteExit(Engine& engine, const TokenList& tokens) {
    // Position 0 holds the Exit keyword, so the optional code starts at 1.
    int pos = 1;
    // A bare Exit keeps whatever exit code is already set.
    if (!tokens.at(pos).Is(TokenKind::EndOfLine)) {
        Variant code;
        if (EvaluateExpression(engine, tokens, pos, code)) return 1;
        if (ExpectEndOfLine(engine, tokens, pos)) return 1;
        // The code is stored only after the whole line has checked out, so a trailing token leaves
        // `exitCode` unchanged.
        engine.exitCode = code.AsInt();
    }
    // Only the state changes; `nextLine` is left as it was.
    engine.state = EngineState::Ending;
    return 0;
}

// A call whose result is discarded; nothing may follow its closing bracket.
int ExecuteCall(Engine& engine, const TokenList& tokens) {
    // The call begins at the first token, since the line has no leading keyword.
    int pos = 0;
    if (EvaluateCall(engine, tokens, pos)) return 1;
    return ExpectEndOfLine(engine, tokens, pos);
}

}  // namespace

int ExecuteStatement(Engine& engine, Statement& statement, int32_t& nextLine) {
    const TokenList& tokens = statement.tokens;
    switch (statement.kind) {
    case StatementKind::Empty: return 0;
    case StatementKind::Assignment: return ExecuteAssignment(engine, tokens, statement.variable, statement.append);
    case StatementKind::Call: return ExecuteCall(engine, tokens);
    case StatementKind::If: return ExecuteIf(engine, statement, nextLine);
    case StatementKind::Else:
    case StatementKind::ElseIf: return ExecuteElse(engine, statement, nextLine);
    case StatementKind::EndIf: return ExecuteEndIf(engine, statement, nextLine);
    case StatementKind::Select: return ExecuteSelect(engine, statement, nextLine);
    case StatementKind::Case: return ExecuteCase(engine, statement, nextLine);
    case StatementKind::EndSelect: return ExecuteEndSelect(engine, statement, nextLine);
    case StatementKind::While: return ExecuteWhile(engine, statement, nextLine);
    case StatementKind::Wend:
    case StatementKind::Next: return ExecuteLoopEnd(engine, statement, nextLine);
    case StatementKind::Do: return ExecuteDo(engine, statement, nextLine);
    case StatementKind::Until: return ExecuteUntil(engine, statement, nextLine);
    case StatementKind::For: return ExecuteFor(engine, statement, nextLine);
    case StatementKind::ExitLoop: return ExecuteExitLoop(engine, statement, nextLine);
    case StatementKind::ContinueLoop: return ExecuteContinueLoop(engine, statement, nextLine);
    case StatementKind::Dim: return ExecuteDeclaration(engine, tokens, ScopeMode::Any);
    case StatementKind::Local: return ExecuteDeclaration(engine, tokens, ScopeMode::LocalOnly);
    case StatementKind::Global: return ExecuteDeclaration(engine, tokens, ScopeMode::GlobalOnly);
    case StatementKind::Func: return ExecuteFunc(engine, tokens, nextLine);
    case StatementKind::EndFunc:
        // Reaching EndFunc as a statement ends the running function body by making the innermost
        // RunLoop return.
        engine.leaveLoop = true;
        return 0;
    case StatementKind::Return: return ExecuteReturn(engine, tokens);
    case StatementKind::Exit: return ExecuteExit(engine, tokens);
    case StatementKind::MisplacedKeyword: return ReportError(engine, Msg::InvalidKeyword, -1);
    // Unreadable lines leave the switch and fall to the parse error below.
    case StatementKind::Unreadable: break;
    }
    // The error points at the column of the line's first token.
    return ReportError(engine, Msg::ParseLine, tokens.at(0).column);
}

}  // namespace kestro
