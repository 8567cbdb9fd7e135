// A script line compiled for the run loop: its statement record, made on the
// line's first use and kept for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Assignment.h"
#include "core/CompiledExpression.h"
#include "core/Token.h"

namespace kestro {

class Engine;

// What a statement does, decided once from its first token: one kind for
// each statement keyword, assignments, calls and empty lines.
enum class StatementKind : uint8_t {
    Empty,
    Assignment,
    Call,
    If, Else, ElseIf, EndIf, Select, Case, EndSelect,
    While, Wend, Do, Until, For, Next, ExitLoop, ContinueLoop,
    Dim, Local, Global, Func, EndFunc, Return, Exit,
    MisplacedKeyword,  // And, Or, Not, Then, To, Step or ByRef at the start
    Unreadable,        // a first token no statement starts with
};

struct Statement {
    StatementKind kind = StatementKind::Empty;
    TokenList tokens;
    // The variable named first: the target of an assignment, the counter
    // of a For.
    VariableRef variable;
    // An assignment's form: whether it appends to its target's own text.
    SelfAppend append;
    // The lines of the block the statement heads, once a scan has found
    // them; the structure of the script never changes while it runs.
    int32_t blockEnd = 0;            // the closing line; 0 while unknown
    std::vector<int32_t> branches;   // ElseIf/Else or Case lines of its own level
    // The statement after the Then of a single-line If, made on first use.
    std::unique_ptr<Statement> then;

    // A statement of `tokens`, whose expressions are compiled when they
    // first run.
    explicit Statement(const TokenList& tokens);
    // The statement of the tokens from `pos` to the end of this one.
    Statement& ThenPart(int pos);
};

// The statements of the stored lines, one slot per line. The store does not
// change while the script runs, so a statement stays right; each lives on
// the heap, so a reference to it survives the growth of the table.
class StatementTable {
public:
    Statement* Find(int32_t line) {
        if (line < 0 || static_cast<size_t>(line) >= statements_.size()) return nullptr;
        return statements_[static_cast<size_t>(line)].get();
    }
    Statement& Keep(int32_t line, const TokenList& tokens);

private:
    std::vector<std::unique_ptr<Statement>> statements_;
};

// The statement of stored line `line`, compiled on its first use and kept;
// nullptr when the line is past the end or a lexical error was reported
// (the state is then Ending). A line with an error is lexed again, and
// reports it again, each time it is reached.
Statement* CompileLine(Engine& engine, int32_t line);

}  // namespace kestro
