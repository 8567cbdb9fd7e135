// ControlSend: keys posted to one control of a window.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> ControlSendBuiltins();

}  // namespace kestro
