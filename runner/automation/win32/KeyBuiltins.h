// The built-ins that type keys: Send and SendSetCapslockState.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> KeyBuiltins();

}  // namespace kestro
