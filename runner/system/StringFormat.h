// The printf-like formatting of StringFormat, safe for any format text and
// any values: every value is converted to what its conversion expects before
// the C library sees it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/Variant.h"

namespace kestro {

// A formatted piece, and a text given to "s", hold at most this many bytes.
inline constexpr size_t kMaxFormatPiece = 65535;

// Formats the values in order. "%%" gives "%"; a "%" with no well-formed
// conversion after it is copied as it stands; formatting stops at the first
// conversion that has no value left. An array value gives an empty piece.
std::string StringFormat(std::string_view format, std::span<const Variant* const> values);

}  // namespace kestro
