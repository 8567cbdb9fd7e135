// The built-ins of the main window and its tray icon, and the pause's place
// in the execution loop.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

std::span<const BuiltinRegistration> TrayBuiltins();

// Lets the execution loop hold still while the tray has paused the script.
void InstallPauseHook(Engine& engine);

}  // namespace kestro
