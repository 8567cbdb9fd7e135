// KestroSetOption: the run-time options and their storage.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> OptionBuiltins();

}  // namespace kestro
