#include "core/Evaluator.h"

#include "core/Assignment.h"
#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/InlineStack.h"
#include "core/Operators.h"
#include "core/ArgList.h"
#include "core/EvalContext.h"

namespace kestro {

namespace {

enum class Action : uint8_t { Shift, Reduce, Close, Accept, MissingRightParen, Unbalanced };

// What an incoming operator does against the one on top of the stack. Equal
// levels reduce, so every binary operator, '^' included, binds to the left.
Action Decide(Op top, Op in) {
    if (in == Op::Not || in == Op::Negate || in == Op::Open) return Action::Shift;
    if (in == Op::Close) return top == Op::End ? Action::Unbalanced : Action::Close;
    if (in == Op::End) {
        if (top == Op::End) return Action::Accept;
        return top == Op::Open ? Action::MissingRightParen : Action::Reduce;
    }
    if (top == Op::Open || top == Op::End) return Action::Shift;
    return OperatorLevel(top) >= OperatorLevel(in) ? Action::Reduce : Action::Shift;
}

bool IsOperand(const Token& token) {
    switch (token.kind) {
    case TokenKind::Literal: case TokenKind::Variable: case TokenKind::Builtin:
    case TokenKind::UserFunction: case TokenKind::Macro: return true;
    default: return false;
    }
}

class Evaluator {
public:
    Evaluator(EvalContext& context, const TokenList& tokens, int& pos)
        : context_(context), tokens_(tokens), pos_(pos), startColumn_(tokens.at(pos).column) {
        operators_.push_back(Op::End);
    }

    int Run(Variant& out);

private:
    int Fail(Msg message) { return ReportError(context_, message, startColumn_); }
    int ReadOperand(Variant& out);
    Op ReadOperator();
    // 0 to go on, 1 after an error, 2 when the expression is complete.
    int Act(Op in, Variant& out);
    int ShortCircuit(Op in);
    bool Apply();

    EvalContext& context_;
    const TokenList& tokens_;
    int& pos_;
    int32_t startColumn_;
    InlineStack<Variant, 6> values_;
    InlineStack<Op, 16> operators_;
    // Tells a binary minus (after an operand or ')') from a unary one.
    bool afterOperand_ = false;
};

int Evaluator::Run(Variant& out) {
    for (;;) {
        if (IsOperand(tokens_.at(pos_))) {
            if (ReadOperand(values_.emplace_back())) return 1;
            afterOperand_ = true;
            continue;
        }
        Op in = ReadOperator();
        int acted = Act(in, out);
        if (acted == 1) return 1;
        if (acted == 2) return 0;
        afterOperand_ = in == Op::Close;
        if (ShortCircuit(in)) return 1;
    }
}

int Evaluator::ReadOperand(Variant& out) {
    const Token& token = tokens_.at(pos_);
    switch (token.kind) {
    case TokenKind::Literal:
        out.CopyFrom(token.value);
        ++pos_;
        return 0;
    case TokenKind::Variable: return ReadVariable(context_, tokens_, pos_, out);
    case TokenKind::Builtin: return context_.InvokeBuiltin(tokens_, pos_, out);
    case TokenKind::UserFunction: return context_.CallUserFunction(tokens_, pos_, out);
    default: return context_.ReadMacro(tokens_, pos_, out);
    }
}

// Steps past the operator's token; a token that ends the expression is left.
Op Evaluator::ReadOperator() {
    Op op = OperatorAt(tokens_.at(pos_), afterOperand_);
    if (op != Op::End) ++pos_;
    return op;
}

int Evaluator::Act(Op in, Variant& out) {
    for (;;) {
        switch (Decide(operators_.back(), in)) {
        case Action::Shift:
            operators_.push_back(in);
            return 0;
        case Action::Reduce:
            if (!Apply()) return Fail(Msg::ExpressionError);
            break;
        case Action::Close:
            while (operators_.back() != Op::Open) {
                if (operators_.back() == Op::End) return Fail(Msg::UnbalancedBrackets);
                if (!Apply()) return Fail(Msg::ExpressionError);
            }
            operators_.pop_back();
            return 0;
        case Action::Accept:
            // Two operands in a row, or an operator short of one, leave a
            // count other than one.
            if (values_.size() != 1) return Fail(Msg::ExpressionError);
            out = std::move(values_.back());
            return 2;
        case Action::MissingRightParen: return Fail(Msg::MissingRightParen);
        case Action::Unbalanced: return Fail(Msg::UnbalancedBrackets);
        }
    }
}

// `0 And x` and `1 Or x` do not evaluate x at all. The test takes the left
// operand's integer value, so `0.5 And 1` is 0.
int Evaluator::ShortCircuit(Op in) {
    if ((in != Op::And && in != Op::Or) || values_.empty()) return 0;
    bool leftIsZero = values_.back().AsInt() == 0;
    if (leftIsZero != (in == Op::And)) return 0;
    if (!SkipDecidedOperand(tokens_, pos_)) return Fail(Msg::ExpressionError);
    values_.back().SetInt(in == Op::And ? 0 : 1);
    operators_.pop_back();
    afterOperand_ = true;
    return 0;
}

bool Evaluator::Apply() {
    Op op = operators_.back();
    bool unary = op == Op::Not || op == Op::Negate;
    if (op == Op::Open || op == Op::Close || op == Op::End) return false;
    if (values_.size() < (unary ? 1u : 2u)) return false;
    operators_.pop_back();
    if (unary) {
        ApplyUnary(op, values_.back());
    } else {
        size_t top = values_.size() - 1;
        ApplyBinary(op, values_[top - 1], values_[top]);
        values_.pop_back();
    }
    return true;
}

}  // namespace

int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) {
    return EvaluateExpression(context, tokens, pos, out, TranslatedExpression(context, tokens, pos));
}

int EvaluateExpression(EvalContext& context, const TokenList& tokens, int& pos, Variant& out,
                       const CompiledExpression* translated) {
    if (translated) return translated->Evaluate(context, tokens, pos, out);
    return Evaluator(context, tokens, pos).Run(out);
}

int EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out) {
    if (const CompiledExpression* compiled = TranslatedExpression(context, tokens, pos))
        return compiled->EvaluateCondition(context, tokens, pos, out);
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value)) return 1;
    out = value.IsTrue();
    return 0;
}

int EvaluateInteger(EvalContext& context, const TokenList& tokens, int& pos, int32_t& out) {
    const CompiledExpression* compiled = TranslatedExpression(context, tokens, pos);
    double number = 0.0;
    if (compiled && compiled->TryNumber(context, tokens, pos, number)) {
        out = TruncateToInt32(number);
        return 0;
    }
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value, compiled)) return 1;
    out = value.AsInt();
    return 0;
}

int ExpectEndOfLine(EvalContext& context, const TokenList& tokens, int pos) {
    const Token& token = tokens.at(pos);
    if (token.Is(TokenKind::EndOfLine)) return 0;
    return ReportError(context, Msg::TextAfterStatement, token.column);
}

}  // namespace kestro
