// The built-ins of hot keys and the adlib function.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

std::span<const BuiltinRegistration> HotKeyBuiltins();

}  // namespace kestro
