// Built-ins over the file handle table: FileOpen, FileClose, FileReadLine,
// FileWriteLine.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> FileBuiltins();

}  // namespace kestro
