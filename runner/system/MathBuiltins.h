// Arithmetic built-ins: Abs, the trigonometric functions, Sqrt, Log, Exp,
// Mod, Round and Random.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> MathBuiltins();

// value rounded to the given decimals, halves away from zero; negative
// decimals round to tens, hundreds, ...
double RoundHalfAway(double value, int32_t decimals);

}  // namespace kestro
