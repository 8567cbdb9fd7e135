// Built-ins that copy, move, delete and find files and make and remove
// directories.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> FileOperationBuiltins();

}  // namespace kestro
