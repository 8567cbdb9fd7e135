/*
 * Any unknown function call fails here with a script error at the current token's column.
 */
#include "engine/CallHooks.h"

#include "core/ErrorReporter.h"
#include "core/Token.h"
#include "engine/Engine.h"

namespace kestro {

int InvokeUnknownFunction(Engine& engine, const TokenList& tokens, int& pos, Variant& out) {
    return ReportError(engine, Msg::UnknownFunction, tokens.at(pos).column);
}

}  // namespace kestro
