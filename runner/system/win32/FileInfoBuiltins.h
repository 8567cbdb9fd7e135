// Built-ins that read and set what the system keeps about files: times,
// size, attributes, version, short and long names, existence.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> FileInfoBuiltins();

}  // namespace kestro
