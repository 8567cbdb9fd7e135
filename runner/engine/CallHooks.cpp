#include "engine/CallHooks.h"

#include "core/ErrorReporter.h"
#include "core/Token.h"
#include "engine/Engine.h"

namespace kestro {

int EvaluateErrorMacro(Engine& engine, const TokenList& tokens, int& pos, Variant& out) {
    const Token& token = tokens.at(pos);
    if (CompareNoCase(token.value.AsString(), "error") != 0)
        return ReportError(engine, Msg::UnknownMacro, token.column);
    out.SetInt(engine.errorCode);
    ++pos;
    return 0;
}

}  // namespace kestro
