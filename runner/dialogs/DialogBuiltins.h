// Built-ins that show boxes and windows to the user: MsgBox, InputBox, the
// splash and progress windows. They need the system's windows, so the
// family exists only in the Win32 build.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> DialogBuiltins();

}  // namespace kestro
