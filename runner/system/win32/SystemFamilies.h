// The built-in families of the system part that exist only on Win32.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

// Run, RunWait, RunAsSet and the Process functions.
std::span<const BuiltinRegistration> ProcessBuiltins();
// Environment, clipboard, input, sound, timer, session and download.
std::span<const BuiltinRegistration> SystemCallBuiltins();

}  // namespace kestro
