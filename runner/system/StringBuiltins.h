// Built-ins that slice, search, replace, split, trim and convert texts, and
// StringFormat.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> StringBuiltins();

// Position of the first occurrence of sub in text at or after from, npos if
// none. Without caseSense the letters A to Z match either case. An empty sub
// matches at from when from lies inside the text.
size_t FindSubText(std::string_view text, std::string_view sub, bool caseSense, size_t from = 0);

}  // namespace kestro
