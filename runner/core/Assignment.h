// The statements that work directly on variables: assignment, Dim / Local /
// Global.
#pragma once

#include "core/CompiledExpression.h"
#include "core/Token.h"
#include "core/VariableTable.h"

namespace kestro {

class EvalContext;

// `$name [subscripts] = expression`: the line in `tokens`, whose first
// token names `target`.
int ExecuteAssignment(EvalContext& context, const TokenList& tokens, VariableRef& target);
// `Dim|Local|Global $name [size]...`: the line in `tokens`.
int ExecuteDeclaration(EvalContext& context, const TokenList& tokens, ScopeMode mode);

}  // namespace kestro
