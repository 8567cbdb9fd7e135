// An expression of a kept line translated once into a tree, so a line run
// again neither reads its tokens nor runs the operator stacks. Only
// expressions the token-reading evaluator accepts without error are
// translated, and the tree gives the same values, calls the same functions
// in the same order and reports the same errors at the same columns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/InlineStack.h"
#include "core/Operators.h"
#include "core/Token.h"

namespace kestro {

class EvalContext;

class CompiledExpression {
public:
    // The expression at `pos`, or nullptr when it is not one the tree can
    // stand for (any expression the evaluator would reject among them).
    static CompiledExpressionPtr Translate(const TokenList& tokens, int pos);

    // The evaluator's contract: `pos` is the expression's first token and
    // is left at the token that ended it; 1 after a reported error.
    int Evaluate(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) const;
    int EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out) const;
    // The value when the numeric shortcut finds it (an operator over plain
    // numbers, with no calls), `pos` then past the expression; false, with
    // nothing evaluated that shows, otherwise.
    bool TryNumber(EvalContext& context, const TokenList& tokens, int& pos, double& out) const;
    // For `$v = $v & a & b ...` with a, b, ... free of calls: evaluates a,
    // b, ... into `parts`, which the caller then joins to $v in place of
    // copying it. `applies` is false, with nothing evaluated, for any other
    // expression. 1 after a reported error.
    int AppendedParts(EvalContext& context, const TokenList& tokens, int& pos, const Variant* target,
                      InlineStack<Variant, 4>& parts, bool& applies) const;

    enum class Kind : uint8_t { Literal, Variable, Builtin, UserFunction, Macro, Unary, Binary, AndOr };
    struct Node {
        Kind kind = Kind::Literal;
        Op op = Op::End;
        // Neither calls nor macros below: evaluating it twice is the same
        // as once, so the numeric shortcut may give up and start over.
        bool pure = true;
        // Tries of the numeric shortcut that gave up in a row.
        mutable uint8_t misses = 0;
        int32_t token = 0;  // its first token, counted from the expression's start
        int32_t left = -1;  // operands (node indexes)
        int32_t right = -1;
        int32_t firstChild = 0;  // subscripts or arguments, in children
        int32_t childCount = 0;
        int32_t builtin = 0;
        bool numberLiteral = false;  // a literal whose value is a number,
        double number = 0.0;         // this one
    };

    struct Child {
        int32_t node;
        int32_t column;  // of its first token, for the errors about it
    };

    // A pure expression over numbers as a flat list of steps on a stack of
    // doubles: what the numeric shortcut runs for the whole expression.
    struct NumberStep {
        enum class Code : uint8_t { Literal, Variable, Element, Negate, Not, Binary, Decide, Combine };
        Code code = Code::Literal;
        Op op = Op::End;
        int32_t count = 0;  // Element: its subscripts; Decide: the step after Combine
        double literal = 0.0;
        const Token* token = nullptr;  // Variable and Element
    };

private:
    friend class ExpressionTranslator;
    friend class TreeRun;

    std::vector<Node> nodes_;
    std::vector<Child> children_;
    std::vector<NumberStep> steps_;  // empty when the root has none
    // For `$v & a & b ...` with a, b, ... pure: the node of $v, and those
    // of a, b, ... in order; no parts for any other expression.
    int32_t appendFirst_ = -1;
    std::vector<int32_t> appendParts_;
    int32_t root_ = -1;
    int32_t length_ = 0;  // tokens from the start to the one that ends it
};

// The translation of the expression at `pos`, made on its first run and
// kept in its token; nullptr when the list is not kept or the expression
// cannot be translated.
const CompiledExpression* TranslatedExpression(EvalContext& context, const TokenList& tokens, int pos);

}  // namespace kestro
