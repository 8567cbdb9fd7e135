// KestroSetOption: the run-time options and their storage.
#pragma once

#include <span>
#include <string_view>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> OptionBuiltins();
// The names KestroSetOption takes, in the table's capitalisation.
std::span<const std::string_view> OptionNames();

}  // namespace kestro
