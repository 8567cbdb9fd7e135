// The families of built-ins that run on every system, assembled into an
// engine. The program's entry adds the families of its own system.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;
class HotKeyHost;
class TrayHost;

std::span<const BuiltinFamily> PortableFamilies();

// Registers the portable families and installs the host's family with what
// it asks of the system.
void InstallPortableFamilies(Engine& engine, HotKeyHost& hotKeyHost, TrayHost& trayHost);

}  // namespace kestro
