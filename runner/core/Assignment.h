// The statements that work directly on variables: assignment, Dim / Local /
// Global.
#pragma once

#include <cstdint>
#include <vector>

#include "core/CompiledExpression.h"
#include "core/Token.h"
#include "core/VariableTable.h"

namespace kestro {

class EvalContext;

// `$s = $s & part & part...` where each part is a literal, a macro or a
// variable without subscripts: the parts are appended to the text of $s
// itself rather than to a copy of it, which a long text built a piece at a
// time would otherwise pay for at every step. Recognised on the
// statement's first run and kept with it.
struct SelfAppend {
    enum class Form : uint8_t { Unknown, Other, SelfAppend };
    struct Part {
        int32_t token = 0;    // its place in the line
        int32_t macro = -1;   // a macro's index
        VariableRef variable;  // a variable's name and last lookup
    };
    Form form = Form::Unknown;
    std::vector<Part> parts;
};

// `$name [subscripts] = expression`: the line in `tokens`, whose first
// token names `target`; `append` is what the statement keeps of its form.
int ExecuteAssignment(EvalContext& context, const TokenList& tokens, VariableRef& target, SelfAppend& append);
// `Dim|Local|Global $name [size]...`: the line in `tokens`.
int ExecuteDeclaration(EvalContext& context, const TokenList& tokens, ScopeMode mode);

}  // namespace kestro
