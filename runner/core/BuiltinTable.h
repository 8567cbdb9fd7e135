// The 181 built-in functions of the language: names and argument bounds.
// A built-in's index is its position in the table.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestro {

inline constexpr int32_t kBuiltinCount = 181;
// Index of the entry that has no function behind it.
inline constexpr int32_t kUnusedBuiltin = 23;

struct BuiltinEntry {
    std::string_view name;
    int32_t min;
    int32_t max;
};

// The entry named `name` without regard to case (A to Z folded only); -1
// when there is none.
int32_t FindBuiltin(std::string_view name);
const BuiltinEntry& BuiltinAt(int32_t index);
inline std::string_view BuiltinName(int32_t index) { return BuiltinAt(index).name; }
inline int32_t BuiltinMin(int32_t index) { return BuiltinAt(index).min; }
inline int32_t BuiltinMax(int32_t index) { return BuiltinAt(index).max; }

}  // namespace kestro
