// The built-ins of the mouse and of screen pixels.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> MouseBuiltins();

}  // namespace kestro
