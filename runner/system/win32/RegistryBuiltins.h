// RegRead, RegWrite, RegDelete.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> RegistryBuiltins();

}  // namespace kestro
