// IniRead, IniWrite, IniDelete.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> IniBuiltins();

}  // namespace kestro
