// Built-ins that convert and test values: Chr, Asc, Int, Number, String, the
// kind tests, Hex, BitAnd, BitOr.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> ConversionBuiltins();

}  // namespace kestro
