// Reading the bracketed subscripts of an array variable.
#pragma once

#include "core/Token.h"

namespace kestro {

class EvalContext;

// The values of the subscripts `[e1][e2]...` at `pos`, evaluated left to
// right into a list of their own (so they may use the same array).
// `lastColumn` is the column of the last subscript expression. Returns 1
// after a reported error (123, 122, or one of the expressions).
int ReadSubscripts(EvalContext& context, const TokenList& tokens, int& pos,
                   SubscriptList& subscripts, int32_t& lastColumn);

// The element of `array` the subscripts at `pos` address, read into `out`;
// error 122 when there is no such element. The array is looked at after
// the subscripts have run, which may have changed it.
int ReadElement(EvalContext& context, const TokenList& tokens, int& pos, const Variant& array, Variant& out);

}  // namespace kestro
