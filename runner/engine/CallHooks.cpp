#include "engine/CallHooks.h"

#include "core/ErrorReporter.h"
#include "engine/Engine.h"

namespace kestro {

// FIXME: no user functions exist yet, so every name is unknown.
int InvokeUserFunction(Engine& engine, const TokenList& tokens, int& pos, Variant& result) {
    return ReportError(engine, Msg::UnknownFunction, tokens.at(pos).column);
}

// FIXME: only @error is known until the macro table exists.
int EvaluateMacro(Engine& engine, const TokenList& tokens, int& pos, Variant& out) {
    const Token& token = tokens.at(pos);
    if (CompareNoCase(token.value.AsString(), "error") != 0)
        return ReportError(engine, Msg::UnknownMacro, token.column);
    out.SetInt(engine.errorCode);
    ++pos;
    return 0;
}

}  // namespace kestro
