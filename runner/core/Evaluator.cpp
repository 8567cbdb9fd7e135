#include "core/Evaluator.h"

#include <cmath>
#include <limits>

#include "core/Assignment.h"
#include "core/ErrorReporter.h"
#include "core/InlineStack.h"
#include "engine/BuiltinDispatch.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

enum class Op : uint8_t {
    Less, Greater, LessEqual, GreaterEqual, NotEqual, Equal, DoubleEqual, And, Or, Concat,
    Not, Plus, Minus, Times, Divide, Power, Negate, Open, Close, End,
};

enum class Action : uint8_t { Shift, Reduce, Close, Accept, MissingRightParen, Unbalanced };

// Precedence, loosest first; 0 for the brackets and the end marker.
int Level(Op op) {
    switch (op) {
    case Op::And: case Op::Or: return 1;
    case Op::Less: case Op::Greater: case Op::LessEqual: case Op::GreaterEqual:
    case Op::NotEqual: case Op::Equal: case Op::DoubleEqual: return 2;
    case Op::Concat: return 3;
    case Op::Plus: case Op::Minus: return 4;
    case Op::Times: case Op::Divide: return 5;
    case Op::Power: return 6;
    case Op::Negate: return 7;
    case Op::Not: return 8;
    default: return 0;
    }
}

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
    return Level(top) >= Level(in) ? Action::Reduce : Action::Shift;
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
    Evaluator(Engine& engine, const TokenList& tokens, int& pos)
        : engine_(engine), tokens_(tokens), pos_(pos), startColumn_(tokens.at(pos).column) {
        operators_.push_back(Op::End);
    }

    int Run(Variant& out);

private:
    int Fail(Msg message) { return ReportError(engine_, message, startColumn_); }
    int ReadOperand(Variant& out);
    Op ReadOperator();
    // 0 to go on, 1 after an error, 2 when the expression is complete.
    int Act(Op in, Variant& out);
    int ShortCircuit(Op in);
    bool SkipRightOperand();
    bool Apply();
    void ApplyBinary(Op op, Variant& left, const Variant& right);

    Engine& engine_;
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
    case TokenKind::Variable: return ReadVariable(engine_, tokens_, pos_, out);
    case TokenKind::Builtin: return InvokeBuiltin(engine_, tokens_, pos_, out);
    case TokenKind::UserFunction: return engine_.invokeUserFunction(engine_, tokens_, pos_, out);
    default: return engine_.evaluateMacro(engine_, tokens_, pos_, out);
    }
}

// Steps past the operator's token; a token that ends the expression is left.
Op Evaluator::ReadOperator() {
    const Token& token = tokens_.at(pos_);
    Op op = Op::End;
    switch (token.kind) {
    case TokenKind::Keyword:
        if (token.IsKeyword(Keyword::And)) op = Op::And;
        else if (token.IsKeyword(Keyword::Or)) op = Op::Or;
        else if (token.IsKeyword(Keyword::Not)) op = Op::Not;
        break;
    case TokenKind::Less: op = Op::Less; break;
    case TokenKind::Greater: op = Op::Greater; break;
    case TokenKind::LessEqual: op = Op::LessEqual; break;
    case TokenKind::GreaterEqual: op = Op::GreaterEqual; break;
    case TokenKind::NotEqual: op = Op::NotEqual; break;
    case TokenKind::Equal: op = Op::Equal; break;
    case TokenKind::DoubleEqual: op = Op::DoubleEqual; break;
    case TokenKind::Ampersand: op = Op::Concat; break;
    case TokenKind::Plus: op = Op::Plus; break;
    case TokenKind::Minus: op = afterOperand_ ? Op::Minus : Op::Negate; break;
    case TokenKind::Star: op = Op::Times; break;
    case TokenKind::Slash: op = Op::Divide; break;
    case TokenKind::Caret: op = Op::Power; break;
    case TokenKind::LeftParen: op = Op::Open; break;
    case TokenKind::RightParen: op = Op::Close; break;
    default: break;
    }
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
    if (!SkipRightOperand()) return Fail(Msg::ExpressionError);
    values_.back().SetInt(in == Op::And ? 0 : 1);
    operators_.pop_back();
    afterOperand_ = true;
    return 0;
}

// Moves pos_ past the right operand without evaluating it: up to the next
// keyword other than Not or comma at the same bracket depth, a ')' or ']'
// that closes a bracket opened before, or the end of the line.
bool Evaluator::SkipRightOperand() {
    int depth = 0;
    int squareDepth = 0;
    for (;; ++pos_) {
        const Token& token = tokens_.at(pos_);
        switch (token.kind) {
        case TokenKind::LeftParen: ++depth; break;
        case TokenKind::RightParen:
            if (--depth < 0) return true;
            break;
        case TokenKind::EndOfLine: return depth == 0;
        case TokenKind::LeftBracket: ++squareDepth; break;
        case TokenKind::RightBracket:
            // The end of a subscript that holds the whole And/Or.
            if (--squareDepth < 0 && depth == 0) return true;
            break;
        case TokenKind::Keyword:
            if (depth == 0 && !token.IsKeyword(Keyword::Not)) return true;
            break;
        case TokenKind::Comma:
            if (depth == 0) return true;
            break;
        default: break;
        }
    }
}

bool Evaluator::Apply() {
    Op op = operators_.back();
    bool unary = op == Op::Not || op == Op::Negate;
    if (op == Op::Open || op == Op::Close || op == Op::End) return false;
    if (values_.size() < (unary ? 1u : 2u)) return false;
    operators_.pop_back();
    if (op == Op::Not) {
        values_.back().LogicalNot();
    } else if (op == Op::Negate) {
        static const Variant kMinusOne = Variant::FromNumber(-1.0);
        values_.back().Multiply(kMinusOne);
    } else {
        size_t top = values_.size() - 1;
        ApplyBinary(op, values_[top - 1], values_[top]);
        values_.pop_back();
    }
    return true;
}

void Evaluator::ApplyBinary(Op op, Variant& left, const Variant& right) {
    auto truth = [&left](bool value) { left.SetInt(value ? 1 : 0); };
    switch (op) {
    case Op::Less: truth(left.LessThan(right)); break;
    case Op::Greater: truth(left.GreaterThan(right)); break;
    case Op::LessEqual: truth(left.LessThan(right) || left.EqualsNoCase(right)); break;
    case Op::GreaterEqual: truth(left.GreaterThan(right) || left.EqualsNoCase(right)); break;
    case Op::NotEqual: truth(!left.EqualsNoCase(right)); break;
    case Op::Equal: truth(left.EqualsNoCase(right)); break;
    case Op::DoubleEqual: truth(left.EqualsExact(right)); break;
    case Op::And: truth(left.LogicalAnd(right)); break;
    case Op::Or: truth(left.LogicalOr(right)); break;
    case Op::Concat: left.Concat(right); break;
    case Op::Plus: left.Add(right); break;
    case Op::Minus: left.Subtract(right); break;
    case Op::Times: left.Multiply(right); break;
    case Op::Divide: left.Divide(right); break;
    case Op::Power: left.SetNumber(Power(left.AsNumber(), right.AsNumber())); break;
    default: break;
    }
}

}  // namespace

// A zero base gives 0 for a positive exponent and 1 otherwise. A negative
// base gives the exact signed power for a whole exponent and not-a-number
// for a fractional one; a positive base is 2^(e * log2 b) in extended
// precision.
double Power(double base, double exponent) {
    if (base == 0.0) return exponent > 0.0 ? 0.0 : 1.0;
    if (base < 0.0) {
        if (std::trunc(exponent) != exponent) return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(std::pow(static_cast<long double>(base), static_cast<long double>(exponent)));
    }
    long double power = static_cast<long double>(exponent) * std::log2(static_cast<long double>(base));
    return static_cast<double>(std::exp2(power));
}

int EvaluateExpression(Engine& engine, const TokenList& tokens, int& pos, Variant& out) {
    return Evaluator(engine, tokens, pos).Run(out);
}

int EvaluateCondition(Engine& engine, const TokenList& tokens, int& pos, bool& out) {
    Variant value;
    if (EvaluateExpression(engine, tokens, pos, value)) return 1;
    out = value.IsTrue();
    return 0;
}

}  // namespace kestro
