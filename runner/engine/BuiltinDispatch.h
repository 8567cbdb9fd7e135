// Calls of built-in functions: the dispatch to their handlers.
#pragma once

#include "core/Token.h"
#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

// Runs built-in `index` with result preset to integer 1 and @error to 0.
int CallBuiltin(Engine& engine, int32_t index, ArgList& args, Variant& result);

}  // namespace kestro
