/*
 * Gathers the table functions of every built-in family in one fixed order: ten families on all
 * builds, and twelve on Windows, where the window and control families are added.
 */
#include "engine/BuiltinFamilies.h"

#include "engine/OptionBuiltins.h"
#include "host/HotKeyBuiltins.h"
#include "host/TrayBuiltins.h"
#include "system/ConversionBuiltins.h"
#include "system/FileBuiltins.h"
#include "system/InstallBuiltins.h"
#include "system/MathBuiltins.h"
#include "system/StringBuiltins.h"
#include "system/StringTestBuiltins.h"

#ifdef _WIN32
#include "automation/win32/ControlBuiltins.h"
#include "automation/win32/WindowBuiltins.h"
#endif

namespace kestro {

// Each family lists its handlers in a table of its own file.
std::span<const BuiltinRegistration> CoreBuiltins();

std::span<const BuiltinFamily> BuiltinFamilies() {
    // The array is static, so the span returned from it stays valid after the call.
    static constexpr BuiltinFamily kFamilies[] = {
        CoreBuiltins,
        ConversionBuiltins,
        StringBuiltins,
        StringTestBuiltins,
        MathBuiltins,
        FileBuiltins,
        InstallBuiltins,
        OptionBuiltins,
        HotKeyBuiltins,
        TrayBuiltins,
#ifdef _WIN32
        WindowBuiltins,
        ControlBuiltins,
#endif
    };
    return kFamilies;
}

}  // namespace kestro
