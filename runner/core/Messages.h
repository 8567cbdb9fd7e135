// Message numbers and texts of the error box; see Messages.def.
#pragma once

#include <string_view>

namespace kestro {

enum class Msg : int {
#define KESTRO_MESSAGE(number, name, text) name = number,
#include "core/Messages.def"
#undef KESTRO_MESSAGE
};

// The text of a message number; "" for a number the table does not hold.
std::string_view MessageText(int number);
inline std::string_view MessageText(Msg m) { return MessageText(static_cast<int>(m)); }

inline constexpr std::string_view kOutOfMemoryText =
    "Kestro has been forced to close because it could not allocate any more memory.";
inline constexpr std::string_view kOutOfMemoryTitle = "Kestro";

}  // namespace kestro
