// The statements that work directly on variables: assignment, Dim / Local /
// Global.
#pragma once

#include "core/Token.h"
#include "core/VariableTable.h"

namespace kestro {

class EvalContext;

// `$name [subscripts] = expression`; pos at the Variable token.
int ExecuteAssignment(EvalContext& context, const TokenList& tokens, int& pos);
// `Dim|Local|Global $name [size]...`; pos at the keyword.
int ExecuteDeclaration(EvalContext& context, const TokenList& tokens, int& pos, ScopeMode mode);

}  // namespace kestro
