// An expression compiled once into code for a small stack machine: the
// operands in the order they are read, each operator where it applies, a
// decision at every And and Or whose left side may make the right one
// unnecessary, and the errors the expression runs into where it runs into
// them. Running the code gives the values, calls, errors and end positions
// of reading the tokens with the operator-precedence rules of the language.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/LookupCache.h"
#include "core/Messages.h"
#include "core/Operators.h"
#include "core/Token.h"

namespace kestro {

class EvalContext;

// A variable an expression or statement names, with its last lookup.
struct VariableRef {
    VariableName name;
    int32_t column = 0;
    LookupCache lookup;
};

// How the argument that starts at a token of a call is read: a literal or
// a variable alone before its comma (or the end) is read where it stands,
// anything else runs its expression.
struct ArgumentRead {
    enum class Kind : uint8_t { Unknown, Expression, Literal, Variable };
    Kind kind = Kind::Unknown;
    VariableRef variable;
};

// A call of a built-in or user function: its name and the tokens between
// its brackets, a list of their own that ends where the closing bracket is.
struct CallSite {
    int32_t index = 0;                  // the built-in's, or -1
    const void* function = nullptr;     // the user function's entry
    int32_t nameColumn = 0;
    TokenList arguments;
    // By the token an argument starts at, learned when it is first read;
    // a call without them runs every argument's expression.
    mutable std::vector<ArgumentRead> reads;
};

// The argument of `call` that starts at `pos`, which is left where it
// ended. 1 after a reported error.
int EvaluateArgument(EvalContext& context, const CallSite& call, int& pos, Variant& out);

class CompiledExpression {
public:
    // The expression starting at `pos` of `tokens`; names of functions and
    // macros are looked up in `context`. With `operandOnly` set, one
    // operand and no operators: the call that makes a statement.
    static std::unique_ptr<CompiledExpression> Compile(EvalContext& context, const TokenList& tokens, int pos,
                                                       bool operandOnly = false);

    // Runs the code over the list it was compiled from: `pos` is the first
    // token and is left where the expression ended. 1 after a reported error.
    int Run(EvalContext& context, const TokenList& tokens, int& pos, Variant& out);

    // The way through the expression when no And or Or is decided by its
    // left side, in the order it runs: what a check before the run reads.
    // The visitor is shown each element read (the token of its first '[')
    // and each call, and may stop the walk by returning false.
    class Visitor {
    public:
        virtual bool Element(int32_t bracket) = 0;
        virtual bool Call(const CallSite& call) = 0;

    protected:
        ~Visitor() = default;
    };
    // Where the way ends (`end`, or -1 when the subscripts' end is only
    // known when they run), or false with the error it meets first.
    bool Walk(Visitor& visitor, Msg& message, int32_t& column, int& end) const;

    enum class Code : uint8_t {
        Literal,       // a: constant
        Variable,      // a: variable
        Element,       // a: variable; b: element reader
        Builtin,       // a: call site
        UserFunction,  // a: call site
        Macro,         // a: macro index
        Unary,         // op
        Binary,        // op
        // A binary operator whose right operand is read just before it is
        // applied, so it need not go through the stack.
        BinaryLiteral,   // op; a: constant
        BinaryVariable,  // op; a: variable
        Decide,        // op; a: code where the skipped operand's end goes on; b: 1 when skipping fails
        Jump,          // a: target
        Done,          // a: the token that ended the expression
        Fail,          // a: message; b: column (-1: none)
    };
    struct Instruction {
        Code code;
        Op op = Op::End;
        int32_t a = 0;
        int32_t b = 0;
    };

private:
    friend class ExpressionCompiler;
    friend class ExpressionRun;

    // The subscripts `[..][..]` of an array read. They end where their
    // expressions end, which an And or Or can move; the code is compiled for
    // where they end when read in full, and for any other end when met.
    struct ElementRead {
        int32_t bracket = 0;  // the token of the first '['
        int32_t end = 0;      // the token after the last ']', as compiled
        // The operators open when the element was read, and the values
        // below it: what goes on at another end is compiled from them.
        std::vector<Op> operators;
        int32_t values = 0;
        std::vector<std::pair<int32_t, int32_t>> otherEnds;  // end, code
    };

    std::vector<Instruction> code_;
    std::vector<Variant> constants_;
    std::vector<VariableRef> variables_;
    // A deque: a call's site stays where it is while the call runs, even
    // when a run of the same line inside it compiles more calls here.
    std::deque<CallSite> calls_;
    std::vector<ElementRead> elements_;
    int32_t startColumn_ = 0;
};

// Compiles the expression at `pos` of `tokens` (with `operandOnly`, the
// call that makes a call statement) and keeps it with the list.
CompiledExpression& CompileAndKeep(EvalContext& context, const TokenList& tokens, int pos, bool operandOnly);

// The expression at `pos` of `tokens`, compiled on its first run and kept
// with the list.
inline CompiledExpression& CompiledExpressionAt(EvalContext& context, const TokenList& tokens, int pos) {
    if (CompiledExpression* kept = tokens.CompiledAt(pos)) return *kept;
    return CompileAndKeep(context, tokens, pos, false);
}
// The call at `pos` that makes a call statement, one operand and no
// operators, compiled and kept the same way.
inline CompiledExpression& CompiledCallAt(EvalContext& context, const TokenList& tokens, int pos) {
    if (CompiledExpression* kept = tokens.CompiledAt(pos)) return *kept;
    return CompileAndKeep(context, tokens, pos, true);
}

}  // namespace kestro
