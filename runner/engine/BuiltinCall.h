// The contract of built-in functions: what every handler receives and returns.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/ArgList.h"
#include "core/Variant.h"

namespace kestro {

class Engine;

// A handler starts with result = integer 1 and @error = 0. It reports an
// ordinary failure through its result and engine.SetError(n), returning 0; it
// returns non-zero only after it has reported a fatal script error.
using BuiltinHandler = int (*)(Engine& engine, ArgList& args, Variant& result);

// Each family of built-ins lists its handlers by name in one table.
struct BuiltinRegistration {
    std::string_view name;
    BuiltinHandler handler;
};

// A family's table of handlers.
using BuiltinFamily = std::span<const BuiltinRegistration> (*)();

}  // namespace kestro
