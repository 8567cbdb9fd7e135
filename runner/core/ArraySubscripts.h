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

// Replaces `target` (an array) by the element the subscripts at `pos`
// address; error 122 when there is no such element.
int ResolveSubscripts(EvalContext& context, const TokenList& tokens, int& pos, Variant*& target);

}  // namespace kestro
