/*
 * Lists the built-in families that need no particular system and registers them into an engine,
 * followed by the host's family.
 */
#include "startup/Families.h"

#include "engine/Engine.h"
#include "host/HostFamily.h"
#include "system/ConversionBuiltins.h"
#include "system/FileBuiltins.h"
#include "system/InstallBuiltins.h"
#include "system/MathBuiltins.h"
#include "system/StringBuiltins.h"
#include "system/StringTestBuiltins.h"

namespace kestro {

std::span<const BuiltinFamily> PortableFamilies() {
    static constexpr BuiltinFamily kFamilies[] = {
        ConversionBuiltins, StringBuiltins, StringTestBuiltins, MathBuiltins, FileBuiltins, InstallBuiltins,
    };
    return kFamilies;
}

void InstallPortableFamilies(Engine& engine, HotKeyHost& hotKeyHost, TrayHost& trayHost) {
    // Each family function is called for its built-ins, which are registered in table order before
    // the host's family is installed.
    for (BuiltinFamily family : PortableFamilies()) engine.RegisterBuiltins(family());
    InstallHostFamily(engine, hotKeyHost, trayHost);
}

}  // namespace kestro
