// FileInstall: files packed beside the script, written to disk at run time.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> InstallBuiltins();

}  // namespace kestro
