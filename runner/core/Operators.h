// The operators of expressions, shared by the evaluator that reads tokens
// as it goes and by translated expressions.
#pragma once

#include <cstdint>

#include "core/Token.h"

namespace kestro {

enum class Op : uint8_t {
    Less, Greater, LessEqual, GreaterEqual, NotEqual, Equal, DoubleEqual, And, Or, Concat,
    Not, Plus, Minus, Times, Divide, Power, Negate, Open, Close, End,
};

// Precedence, loosest first; 0 for the brackets and the end marker.
int OperatorLevel(Op op);

// The operator a token stands for; End for a token that cannot continue an
// expression. A minus after an operand or ')' is binary, otherwise unary.
Op OperatorAt(const Token& token, bool afterOperand);

// `left op right`, left changed in place; Not and Negate change `value`.
void ApplyBinary(Op op, Variant& left, const Variant& right);
void ApplyUnary(Op op, Variant& value);

// Moves pos past the right operand of an And or Or whose left operand
// decided it, without evaluating it: up to the next keyword other than Not
// or comma at the same bracket depth, a ')' or ']' that closes a bracket
// opened before, or the end of the line. False when the line ends inside
// brackets.
bool SkipDecidedOperand(const TokenList& tokens, int& pos);

// `base ^ exponent`.
double Power(double base, double exponent);

}  // namespace kestro
