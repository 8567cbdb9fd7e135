// Macros: the read-only values a script writes as @name, computed when read.
#pragma once

#include <span>
#include <string_view>

namespace kestro {

class Engine;
class TokenList;
class Variant;

// `@name` at `pos`: stores its value in `out` and returns 0 with `pos` past
// the token; an unknown name is error 134 at the macro, and returns 1.
int EvaluateMacro(Engine& engine, const TokenList& tokens, int& pos, Variant& out);

// The names in lookup order.
std::span<const std::string_view> MacroNames();

}  // namespace kestro
