#include "core/Assignment.h"

#include "core/ArraySubscripts.h"
#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "core/EvalContext.h"
#include "core/InlineStack.h"

namespace kestro {

namespace {

// The variable, created as Number 0 when `mode` finds none. nullptr after
// the fatal error of a full table: no statement goes on without its variable.
Variant* FindOrCreate(EvalContext& context, std::string_view name, ScopeMode mode) {
    VariableTable& table = context.variables;
    if (Variant* found = table.Find(name, mode)) return found;
    if (!table.Assign(name, Variant(), mode)) {
        ReportError(context, Msg::TooManyVariables, -1);
        return nullptr;
    }
    return table.Find(name, mode);
}

// The expression after `=`, stored into the variable or the element.
int AssignRightSide(EvalContext& context, const TokenList& tokens, int& pos, Variant* variable,
                    const SubscriptList* subscripts, int32_t lastColumn) {
    Variant value;
    if (EvaluateExpression(context, tokens, pos, value)) return 1;
    if (ExpectEndOfLine(context, tokens, pos)) return 1;
    // The value is a temporary of this statement: moved, not copied.
    if (subscripts == nullptr) {
        *variable = std::move(value);
        return 0;
    }
    // The right side may have re-dimensioned or replaced the array, so the
    // element is found again after it has run.
    if (!variable->StoreElement(*subscripts, std::move(value)))
        return ReportError(context, Msg::SubscriptRange, lastColumn);
    return 0;
}

// `[subscripts] = expression` after an array variable.
[[gnu::noinline]] int AssignElement(EvalContext& context, const TokenList& tokens, int& pos, Variant* variable) {
    SubscriptList subscripts;
    int32_t lastColumn = -1;
    if (ReadSubscripts(context, tokens, pos, subscripts, lastColumn)) return 1;
    if (!variable->HasElement(subscripts)) return ReportError(context, Msg::SubscriptRange, lastColumn);
    if (!tokens.at(pos).Is(TokenKind::Equal))
        return ReportError(context, Msg::ExpectedEquals, tokens.at(pos).column);
    ++pos;
    return AssignRightSide(context, tokens, pos, variable, &subscripts, lastColumn);
}

void RecognizeSelfAppend(EvalContext& context, const TokenList& tokens, const VariableRef& target,
                         SelfAppend& append) {
    append.form = SelfAppend::Form::Other;
    const Token& first = tokens.at(2);
    if (!tokens.at(1).Is(TokenKind::Equal) || !first.Is(TokenKind::Variable)) return;
    if (MakeVariableName(first.value.AsString()).folded != target.name.folded) return;
    std::vector<SelfAppend::Part> parts;
    int pos = 3;
    do {
        const Token& operand = tokens.at(pos + 1);
        if (!tokens.at(pos).Is(TokenKind::Ampersand)) return;
        SelfAppend::Part& part = parts.emplace_back();
        part.token = pos + 1;
        if (operand.Is(TokenKind::Variable)) {
            part.variable.name = MakeVariableName(operand.value.AsString());
            part.variable.column = operand.column;
        } else if (operand.Is(TokenKind::Macro)) {
            part.macro = context.FindMacro(operand.value.AsString());
            if (part.macro < 0) return;
        } else if (!operand.Is(TokenKind::Literal)) {
            return;
        }
        pos += 2;
    } while (!tokens.at(pos).Is(TokenKind::EndOfLine));
    append.parts = std::move(parts);
    append.form = SelfAppend::Form::SelfAppend;
}

// Appends the parts to `variable` in place: 0, or 1 after a reported error,
// or -1 when the statement must run as any other (the variable is an
// array, or a part reads it too, through a reference). The parts that can
// fail (macros, variables) are read before the text changes, so a part
// that fails leaves it as it was; they read nothing but values, so
// reading them first changes nothing.
int AppendInPlace(EvalContext& context, const TokenList& tokens, SelfAppend& append, Variant* variable) {
    if (variable->IsArray() || context.evaluateInstead) return -1;
    InlineStack<Variant, 4> macros;  // their values, in order
    for (SelfAppend::Part& part : append.parts) {
        if (part.macro >= 0) {
            if (context.ReadMacro(part.macro, macros.emplace_back())) return 1;
        } else if (tokens.at(part.token).Is(TokenKind::Variable)) {
            Variant* value = context.variables.Find(part.variable.name, part.variable.lookup);
            if (value == nullptr) return ReportError(context, Msg::UndeclaredVariable, part.variable.column);
            if (value == variable) return -1;
        }
    }
    size_t next = 0;
    for (SelfAppend::Part& part : append.parts) {
        const Token& token = tokens.at(part.token);
        if (part.macro >= 0) {
            variable->Concat(macros[next++]);
        } else if (token.Is(TokenKind::Variable)) {
            variable->Concat(*context.variables.Find(part.variable.name, part.variable.lookup));
        } else if (!ExpandsWhenRead(context, token.value)) {
            variable->Concat(token.value);
        } else {
            Variant literal;
            ReadLiteral(context, token.value, literal);
            variable->Concat(literal);
        }
    }
    return 0;
}

}  // namespace

int ExecuteAssignment(EvalContext& context, const TokenList& tokens, VariableRef& target, SelfAppend& append) {
    Variant* variable = context.variables.Find(target.name, target.lookup);
    if (variable == nullptr) {
        if (tokens.at(1).Is(TokenKind::LeftBracket))
            return ReportError(context, Msg::DimBeforeAssign, target.column);
        // Created before the right side runs, so `$n = $n + 1` works undeclared.
        variable = FindOrCreate(context, tokens.at(0).value.AsString(), ScopeMode::Any);
        if (variable == nullptr) return 1;
    }
    if (append.form == SelfAppend::Form::Unknown) RecognizeSelfAppend(context, tokens, target, append);
    if (append.form == SelfAppend::Form::SelfAppend) {
        int appended = AppendInPlace(context, tokens, append, variable);
        if (appended >= 0) return appended;
    }
    int pos = 1;
    if (variable->IsArray() && tokens.at(pos).Is(TokenKind::LeftBracket))
        return AssignElement(context, tokens, pos, variable);
    if (!tokens.at(pos).Is(TokenKind::Equal))
        return ReportError(context, Msg::ExpectedEquals, tokens.at(pos).column);
    ++pos;
    return AssignRightSide(context, tokens, pos, variable, nullptr, -1);
}

int ExecuteDeclaration(EvalContext& context, const TokenList& tokens, ScopeMode mode) {
    int pos = 0;
    int32_t keywordColumn = tokens.at(pos).column;
    ++pos;
    const Token& variableToken = tokens.at(pos);
    if (!variableToken.Is(TokenKind::Variable))
        return ReportError(context, Msg::NoDeclarationVariable, keywordColumn);
    // An existing variable keeps its value.
    Variant* target = FindOrCreate(context, variableToken.value.AsString(), mode);
    if (target == nullptr) return 1;
    ++pos;
    if (tokens.at(pos).Is(TokenKind::EndOfLine)) return 0;
    if (!tokens.at(pos).Is(TokenKind::LeftBracket))
        return ReportError(context, Msg::SubscriptFormat, tokens.at(pos).column);

    SubscriptList sizes;
    while (tokens.at(pos).Is(TokenKind::LeftBracket)) {
        ++pos;
        int32_t sizeColumn = tokens.at(pos).column;
        Variant size;
        if (EvaluateExpression(context, tokens, pos, size)) return 1;
        if (size.AsInt() <= 0 || !tokens.at(pos).Is(TokenKind::RightBracket))
            return ReportError(context, Msg::SubscriptFormat, sizeColumn);
        ++pos;
        if (!sizes.Push(size.AsInt())) return ReportError(context, Msg::TooManySubscripts, sizeColumn);
    }
    if (ExpectEndOfLine(context, tokens, pos)) return 1;
    if (!target->Dimension(sizes)) return ReportError(context, Msg::ArrayTooLarge, -1);
    return 0;
}

}  // namespace kestro
