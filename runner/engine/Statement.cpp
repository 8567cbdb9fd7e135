/*
 * Compiles a stored line into a Statement once and keeps it in a per-line table, so later uses of
 * the line get the kept record. A statement's kind and its first named variable are fixed from its
 * tokens when it is made. The statement after a single-line If's Then is made on first request.
 */
#include "engine/Statement.h"

#include "core/Lexer.h"
#include "core/VariableTable.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

// Operator and clause keywords start no statement and fall through to MisplacedKeyword.
StatementKind KindOfKeyword(Keyword keyword) {
    switch (keyword) {
    case Keyword::If: return StatementKind::If;
    case Keyword::Else: return StatementKind::Else;
    case Keyword::ElseIf: return StatementKind::ElseIf;
    case Keyword::EndIf: return StatementKind::EndIf;
    case Keyword::Select: return StatementKind::Select;
    case Keyword::Case: return StatementKind::Case;
    case Keyword::EndSelect: return StatementKind::EndSelect;
    case Keyword::While: return StatementKind::While;
    case Keyword::Wend: return StatementKind::Wend;
    case Keyword::Do: return StatementKind::Do;
    case Keyword::Until: return StatementKind::Until;
    case Keyword::For: return StatementKind::For;
    case Keyword::Next: return StatementKind::Next;
    case Keyword::ExitLoop: return StatementKind::ExitLoop;
    case Keyword::ContinueLoop: return StatementKind::ContinueLoop;
    case Keyword::Dim: return StatementKind::Dim;
    case Keyword::Local: return StatementKind::Local;
    case Keyword::Global: return StatementKind::Global;
    case Keyword::Func: return StatementKind::Func;
    case Keyword::EndFunc: return StatementKind::EndFunc;
    case Keyword::Return: return StatementKind::Return;
    case Keyword::Exit: return StatementKind::Exit;
    case Keyword::And: case Keyword::Or: case Keyword::Not: case Keyword::Then:
    case Keyword::To: case Keyword::Step: case Keyword::ByRef:
        break;
    }
    return StatementKind::MisplacedKeyword;
}

StatementKind KindOf(const Token& first) {
    switch (first.kind) {
    case TokenKind::Keyword: return KindOfKeyword(static_cast<Keyword>(first.value.AsInt()));
    case TokenKind::Builtin:
    case TokenKind::UserFunction: return StatementKind::Call;
    case TokenKind::Variable: return StatementKind::Assignment;
    case TokenKind::EndOfLine: return StatementKind::Empty;
    default: return StatementKind::Unreadable;
    }
}

}  // namespace

// The named variable is token 0 of an assignment and token 1 of a For; when that token is not a
// variable, as in For 5 = 1 To 3, variable stays unset.
Statement::Statement(const TokenList& list) : kind(KindOf(list.at(0))), tokens(list) {
    int named = kind == StatementKind::Assignment ? 0 : kind == StatementKind::For ? 1 : -1;
    if (named >= 0 && tokens.at(named).Is(TokenKind::Variable)) {
        variable.name = MakeVariableName(tokens.at(named).value.AsString());
        variable.column = tokens.at(named).column;
    }
}

Statement& Statement::ThenPart(int pos) {
    // The part is made only once; a later call returns it whatever pos it is given.
    if (!then) {
        TokenList rest;
        rest.BorrowRest(tokens, pos);
        then = std::make_unique<Statement>(rest);
    }
    return *then;
}

Statement& StatementTable::Keep(int32_t line, const TokenList& tokens) {
    // The table grows to line + 1 slots on demand; keeping a line again replaces its statement.
    if (static_cast<size_t>(line) >= statements_.size()) statements_.resize(static_cast<size_t>(line) + 1);
    auto& slot = statements_[static_cast<size_t>(line)];
    slot = std::make_unique<Statement>(tokens);
    return *slot;
}

Statement* CompileLine(Engine& engine, int32_t line) {
    if (Statement* kept = engine.statements.Find(line)) return kept;
    auto text = engine.lines.LineText(line);
    // No text means the line is past the store's end.
    if (!text) return nullptr;
    TokenList tokens;
    // A nonzero Tokenize result means the line failed to lex; no slot is filled.
    if (Tokenize(engine, *text, tokens)) return nullptr;
    return &engine.statements.Keep(line, tokens);
}

}  // namespace kestro
