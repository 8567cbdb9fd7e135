// The built-ins of hot keys and the adlib function, and their place in the
// execution loop.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

std::span<const BuiltinRegistration> HotKeyBuiltins();

// Lets the execution loop run queued hot keys and the due adlib function.
void InstallHotKeyHooks(Engine& engine);
// The adlib hook it installs: runs the adlib function when it is due and
// the script is not paused; nothing while no adlib function is set.
void RunDueAdlib(Engine& engine);

}  // namespace kestro
