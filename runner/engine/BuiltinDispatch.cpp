#include "engine/BuiltinDispatch.h"

#include <array>

#include "core/ErrorReporter.h"
#include "core/BuiltinTable.h"
#include "engine/Engine.h"

namespace kestro {

int CallBuiltin(Engine& engine, int32_t index, ArgList& args, Variant& result) {
    result.SetInt(1);
    engine.errorCode = 0;
    // "UNUSED" fails without a message; the run goes on with the next line.
    if (index == kUnusedBuiltin) return 1;
    BuiltinHandler handler = engine.HandlerOf(index);
    if (handler == nullptr)
        return ReportErrorWithText(engine, Msg::BuiltinUnavailable, BuiltinName(index));
    return handler(engine, args, result);
}

}  // namespace kestro
