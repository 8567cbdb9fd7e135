// User-function calls as the engine makes them: expressions and call
// statements reach them through the Engine's caller, which starts as the
// default below.
#pragma once

namespace kestro {

class Engine;
struct CallSite;
class Variant;

// Calls the user function of `call` with its arguments and leaves its
// return value in `out`; 1 when the call failed or the run ended inside it.
using UserFunctionCaller = int (*)(Engine& engine, const CallSite& call, Variant& out);

// The user-function call (engine/UserFunctions).
int InvokeUserFunction(Engine& engine, const CallSite& call, Variant& out);

}  // namespace kestro
