// FileOpenDialog, FileSaveDialog, FileSelectFolder.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> FileDialogBuiltins();

}  // namespace kestro
