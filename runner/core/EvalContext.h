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
struct CallSite;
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
    // Each call below returns 0, or 1 after an error has been reported.

    // Built-in `index` with its arguments already evaluated and counted.
    virtual int CallBuiltin(int32_t index, ArgList& args, Variant& out) = 0;
    // The user function of `call`, its arguments not yet evaluated: the
    // function's declaration decides which are values and which references.
    virtual int CallUserFunction(const CallSite& call, Variant& out) = 0;
    // The macro of index `index`.
    virtual int ReadMacro(int32_t index, Variant& out) = 0;
    // Shows the error once and ends the run; returns 1.
    virtual int Report(const ScriptError& error) = 0;

    // Names an expression is compiled against: the user function's entry
    // (nullptr: none), the macro's index (-1: none).
    virtual const void* FindUserFunction(std::string_view name) = 0;
    virtual int32_t FindMacro(std::string_view name) = 0;

    VariableTable variables;
    // String literals have their %NAME% references expanded when they run.
    bool expandEnvStrings = false;
    // Tests compare the compiled expressions with an evaluator of their
    // own, which they put here; nullptr runs the compiled expressions.
    int (*evaluateInstead)(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) = nullptr;

protected:
    EvalContext() = default;
    ~EvalContext() = default;
    EvalContext(const EvalContext&) = delete;
    EvalContext& operator=(const EvalContext&) = delete;
};

}  // namespace kestro
