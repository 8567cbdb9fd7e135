// Built-ins of the language core: array bounds, @error, Sleep and Call.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> CoreBuiltins();

}  // namespace kestro
