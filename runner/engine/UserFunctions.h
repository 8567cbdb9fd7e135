// Calls of user functions: argument binding, the body in a nested loop,
// Return and EndFunc, and the Call built-in.
#pragma once

#include <cstdint>

#include "core/CompiledExpression.h"
#include "core/Token.h"
#include "engine/BuiltinCall.h"

namespace kestro {

class Engine;

// Nested function bodies allowed at once; deeper calls are a fatal error
// rather than an overflow of the native stack.
inline constexpr int32_t kMaxCallDepth = 5000;

// The call `name(args...)` compiled at `call`. 0 with the return value in
// `result`; 1 when the call failed or the run ended inside it. A ByRef
// variable is bound to the caller's variable; a ByRef array element is
// passed in and written back when the call returns.
int InvokeUserFunction(Engine& engine, const CallSite& call, Variant& result);

// Runs lines from `startLine` in a nested loop until Return, EndFunc or the
// end of the run, keeping the caller's wait fields, line and blocks. With
// `restoreError` (hot keys, adlib) @error and result are given back too.
// 1 after the call-depth error.
int RunFunctionBody(Engine& engine, int32_t startLine, bool newScope, bool restoreError);

int ExecuteReturn(Engine& engine, const TokenList& tokens);
// A Func line reached by the main flow: the body is skipped.
int ExecuteFunc(Engine& engine, const TokenList& tokens, int32_t& nextLine);

// The Call built-in.
int CallBuiltinFunction(Engine& engine, ArgList& args, Variant& result);

}  // namespace kestro
