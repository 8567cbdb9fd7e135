// Turns one script line into tokens, just before the line runs.
#pragma once

#include <string_view>

#include "core/Token.h"

namespace kestro {

class EvalContext;

// Fills `out` with the tokens of `lineText`, ending in EndOfLine. Returns
// true on failure, after errors 106 or 155 have been reported.
bool Tokenize(EvalContext& context, std::string_view lineText, TokenList& out);

}  // namespace kestro
