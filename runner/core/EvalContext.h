// What the lexer, the expression readers and assignment need of the
// interpreter that runs them: its variables, the calls and macros it knows,
// and where a script error goes. The engine is the one implementation.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Messages.h"
#include "core/VariableTable.h"

namespace kestro {

class ArgList;
class TokenList;
class Variant;

// A fatal script error, met at `column` of the current line (-1: the line as
// a whole), or with a text shown under the message instead of the marker.
struct ScriptError {
    Msg message;
    int32_t column = -1;
    std::string_view extraText;
    bool hasExtraText = false;
};

class EvalContext {
public:
    // Every reader below returns 0 with `pos` past what it read, or 1 after
    // an error has been reported.

    // `Name(args...)` at `pos`, a Builtin token.
    virtual int InvokeBuiltin(const TokenList& tokens, int& pos, Variant& out) = 0;
    // Built-in `index` with its arguments already evaluated and counted.
    virtual int CallBuiltin(int32_t index, ArgList& args, Variant& out) = 0;
    // `name(args...)` at `pos`, a UserFunction token.
    virtual int CallUserFunction(const TokenList& tokens, int& pos, Variant& out) = 0;
    // `@name` at `pos`.
    virtual int ReadMacro(const TokenList& tokens, int& pos, Variant& out) = 0;
    // Shows the error once and ends the run; returns 1.
    virtual int Report(const ScriptError& error) = 0;

    VariableTable variables;
    // Expressions of kept lines run as trees translated once; tests turn it
    // off to compare with the evaluator that reads the tokens every time.
    bool translateExpressions = true;

protected:
    EvalContext() = default;
    ~EvalContext() = default;
    EvalContext(const EvalContext&) = delete;
    EvalContext& operator=(const EvalContext&) = delete;
};

}  // namespace kestro
