// The built-ins that act on whole top-level windows: tests, waits,
// commands and queries.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> WindowBuiltins();

}  // namespace kestro
