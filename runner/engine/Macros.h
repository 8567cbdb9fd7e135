// Macros: the read-only values a script writes as @name, computed when read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestro {

class Engine;
class Variant;

// The index of macro `name` (without '@', any case of A to Z), or -1.
int32_t FindMacro(std::string_view name);
// The value of macro `index` in `out`; returns 0.
int EvaluateMacro(Engine& engine, int32_t index, Variant& out);

// The names in lookup order.
std::span<const std::string_view> MacroNames();

}  // namespace kestro
