// Where the families of built-ins register their handlers.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

using BuiltinFamily = std::span<const BuiltinRegistration> (*)();

std::span<const BuiltinFamily> BuiltinFamilies();

}  // namespace kestro
