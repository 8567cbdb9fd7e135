/*
 * Implements the expression operators: their precedence, the mapping from a token to an operator,
 * and applying binary and unary operators to variants. Results are written in place, into the left
 * operand or the single operand. SkipDecidedOperand lets an And or Or pass over a right operand
 * without evaluating it once the left operand has decided the result. Power handles zero and
 * negative bases itself before using the extended-precision formula.
 */
#include "core/Operators.h"

#include <cmath>
#include <limits>

namespace kestro {

// Higher binds tighter. In 1 + 2 * 3, Times at 5 outranks Plus at 4, so 2 * 3 is taken first. Not,
// at 8, binds tighter than Negate, at 7.
int OperatorLevel(Op op) {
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

// Of the keywords, only And, Or and Not map to operators. Any other keyword, such as Then, yields
// End and stops the expression.
Op OperatorAt(const Token& token, bool afterOperand) {
    switch (token.kind) {
    case TokenKind::Keyword:
        if (token.IsKeyword(Keyword::And)) return Op::And;
        if (token.IsKeyword(Keyword::Or)) return Op::Or;
        if (token.IsKeyword(Keyword::Not)) return Op::Not;
        return Op::End;
    case TokenKind::Less: return Op::Less;
    case TokenKind::Greater: return Op::Greater;
    case TokenKind::LessEqual: return Op::LessEqual;
    case TokenKind::GreaterEqual: return Op::GreaterEqual;
    case TokenKind::NotEqual: return Op::NotEqual;
    case TokenKind::Equal: return Op::Equal;
    case TokenKind::DoubleEqual: return Op::DoubleEqual;
    case TokenKind::Ampersand: return Op::Concat;
    case TokenKind::Plus: return Op::Plus;
    // In 3 - -2 the first minus follows an operand and subtracts. The second follows an operator,
    // so it negates.
    case TokenKind::Minus: return afterOperand ? Op::Minus : Op::Negate;
    case TokenKind::Star: return Op::Times;
    case TokenKind::Slash: return Op::Divide;
    case TokenKind::Caret: return Op::Power;
    case TokenKind::LeftParen: return Op::Open;
    case TokenKind::RightParen: return Op::Close;
    default: return Op::End;
    }
}

void ApplyBinary(Op op, Variant& left, const Variant& right) {
    // Comparisons and logic replace left with the integer 1 or 0.
    auto truth = [&left](bool value) { left.SetInt(value ? 1 : 0); };
    switch (op) {
    case Op::Less: truth(left.LessThan(right)); break;
    case Op::Greater: truth(left.GreaterThan(right)); break;
    // <= and >= are built from the strict comparison or case-insensitive equality. So they share
    // their notion of equality with Equal, and only DoubleEqual compares exactly.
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
    // Power converts both operands to numbers, whatever their types.
    case Op::Power: left.SetNumber(Power(left.AsNumber(), right.AsNumber())); break;
    default: break;
    }
}

void ApplyUnary(Op op, Variant& value) {
    if (op == Op::Not) {
        value.LogicalNot();
    } else if (op == Op::Negate) {
        // Negation multiplies by -1, so it follows Multiply's rules for every kind of value. The
        // constant is built on the first call only.
        static const Variant kMinusOne = Variant::FromNumber(-1.0);
        value.Multiply(kMinusOne);
    }
}

// pos starts on the first token of the operand being skipped. depth counts only round brackets
// opened during the skip, so a ')' that drives it below zero closes an enclosing bracket, and the
// skip stops with pos on that ')'.
bool SkipDecidedOperand(const TokenList& tokens, int& pos) {
    int depth = 0;
    int squareDepth = 0;
    for (;; ++pos) {
        const Token& token = tokens.at(pos);
        switch (token.kind) {
        case TokenKind::LeftParen: ++depth; break;
        case TokenKind::RightParen:
            if (--depth < 0) return true;
            break;
        // False when the line ends while a bracket opened during the skip is still open.
        case TokenKind::EndOfLine: return depth == 0;
        case TokenKind::LeftBracket: ++squareDepth; break;
        case TokenKind::RightBracket:
            // The end of a subscript that holds the whole And/Or.
            if (--squareDepth < 0 && depth == 0) return true;
            break;
        case TokenKind::Keyword:
            // Not may begin the skipped operand, as in A Or Not B, so it does not stop the skip.
            // Any other keyword at depth 0, such as a following And or Then, does.
            if (depth == 0 && !token.IsKeyword(Keyword::Not)) return true;
            break;
        case TokenKind::Comma:
            if (depth == 0) return true;
            break;
        default: break;
        }
    }
}

// A zero base gives 0 for a positive exponent and 1 otherwise. A negative
// base gives the exact signed power for a whole exponent and not-a-number
// for a fractional one; a positive base is 2^(e * log2 b) in extended
// precision.
double Power(double base, double exponent) {
    if (base == 0.0) return exponent > 0.0 ? 0.0 : 1.0;
    if (base < 0.0) {
        // (-8) ^ 0.5 gives NaN because 0.5 is not whole, while (-2) ^ 3 gives exactly -8.
        if (std::trunc(exponent) != exponent) return std::numeric_limits<double>::quiet_NaN();
        return static_cast<double>(std::pow(static_cast<long double>(base), static_cast<long double>(exponent)));
    }
    // For base 8 and exponent 2: 2 * log2(8) = 6, and exp2(6) = 64.
    long double power = static_cast<long double>(exponent) * std::log2(static_cast<long double>(base));
    return static_cast<double>(std::exp2(power));
}

}  // namespace kestro
