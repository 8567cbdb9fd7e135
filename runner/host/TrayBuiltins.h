// The built-ins of the main window and its tray icon.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

std::span<const BuiltinRegistration> TrayBuiltins();

}  // namespace kestro
