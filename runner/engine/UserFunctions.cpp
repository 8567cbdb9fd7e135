#include "engine/UserFunctions.h"

#include <vector>

#include "core/ArraySubscripts.h"
#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "engine/Engine.h"
#include "engine/ExecuteStatement.h"
#include "engine/RunLoop.h"

namespace kestro {

namespace {

// The blocks that Return left open end with the call, and the caller gets
// its frame back.
void Restore(Engine& engine, const CallFrame& callerFrame) {
    engine.ifStack.CutTo(engine.frame.ifBase);
    engine.loopStack.CutTo(engine.frame.loopBase);
    engine.selectStack.CutTo(engine.frame.selectBase);
    engine.frame = callerFrame;
}

// A ByRef argument that names an array element. It is passed in and
// written back when the call ends: the body may re-dimension the array, and
// a pointer into it would then dangle.
struct ElementArgument {
    int32_t index = -1;  // position in the argument list
    std::string arrayName;
    SubscriptList subscripts;
    const VariableName* parameter = nullptr;
};

// A ByRef argument at `a`: a declared variable or one of its elements.
int ReadReference(Engine& engine, const TokenList& arguments, int& a, Variant& argument,
                  std::vector<ElementArgument>& elements, int32_t index) {
    const Token& token = arguments.at(a);
    if (!token.Is(TokenKind::Variable)) return ReportError(engine, Msg::ExpectedVariable, token.column);
    Variant* target = engine.variables.Find(token.value.AsString(), ScopeMode::Any);
    if (target == nullptr) return ReportError(engine, Msg::UndeclaredVariable, token.column);
    ++a;
    if (target->IsArray() && arguments.at(a).Is(TokenKind::LeftBracket)) {
        ElementArgument element;
        int32_t lastColumn = arguments.at(a).column;
        if (ReadSubscripts(engine, arguments, a, element.subscripts, lastColumn)) return 1;
        // The subscripts may have changed the array; it is looked up anew.
        target = engine.variables.Find(token.value.AsString(), ScopeMode::Any);
        if (!target->ReadElement(element.subscripts, argument))
            return ReportError(engine, Msg::SubscriptRange, lastColumn);
        element.index = index;
        element.arrayName = token.value.AsString();
        elements.push_back(std::move(element));
    } else {
        argument.SetReference(target);
    }
    const Token& after = arguments.at(a);
    if (!after.Is(TokenKind::Comma) && !after.Is(TokenKind::EndOfLine))
        return ReportError(engine, Msg::ExpectedVariable, after.column);
    return 0;
}

// Evaluates the arguments in the caller's scope, left to right, against
// the declaration's parameters.
int ReadArguments(Engine& engine, const FunctionEntry& function, const CallSite& call, ArgList& args,
                  std::vector<ElementArgument>& elements) {
    const TokenList& arguments = call.arguments;
    int a = 0;
    for (int32_t i = 0; i < function.ParamCount(); ++i) {
        if (arguments.at(a).Is(TokenKind::EndOfLine))
            return ReportError(engine, Msg::ParameterCount, call.nameColumn);
        Variant argument;
        if (function.parameters[static_cast<size_t>(i)].byRef) {
            if (ReadReference(engine, arguments, a, argument, elements, i)) return 1;
        } else {
            if (EvaluateArgument(engine, call, a, argument)) return 1;
        }
        args.Append(std::move(argument));
        if (arguments.at(a).Is(TokenKind::Comma)) ++a;
    }
    const Token& extra = arguments.at(a);
    if (!extra.Is(TokenKind::EndOfLine)) return ReportError(engine, Msg::ParameterCount, extra.column);
    return 0;
}

// Binds the parameters in the new scope, in declaration order. An element
// argument becomes a plain parameter that is written back after the call.
int BindParameters(Engine& engine, const FunctionEntry& function, ArgList& args,
                   std::vector<ElementArgument>& elements) {
    size_t nextElement = 0;
    for (int i = 0; i < args.count(); ++i) {
        const FunctionParameter& parameter = function.parameters[static_cast<size_t>(i)];
        bool byRef = parameter.byRef;
        const VariableName& name = parameter.name;
        if (nextElement < elements.size() && elements[nextElement].index == i) {
            elements[nextElement++].parameter = &name;
            byRef = false;
        }
        if (byRef) {
            if (!engine.variables.BindReference(name, args.at(i).Target()))
                return ReportError(engine, Msg::UndeclaredVariable, parameter.column);
        } else if (!engine.variables.BindParameter(name, args.at(i))) {
            return ReportError(engine, Msg::TooManyVariables, -1);
        }
    }
    return 0;
}

// The final values of element parameters, taken before the scope is left.
std::vector<Variant> TakeElementValues(Engine& engine, const std::vector<ElementArgument>& elements) {
    std::vector<Variant> values;
    for (const ElementArgument& element : elements) {
        Variant* value = element.parameter ? engine.variables.Find(*element.parameter, ScopeMode::LocalOnly) : nullptr;
        values.push_back(value ? *value : Variant());
    }
    return values;
}

// Back in the caller's scope: each element that still exists gets its value.
void WriteBackElements(Engine& engine, const std::vector<ElementArgument>& elements, std::vector<Variant>& values) {
    for (size_t k = 0; k < elements.size(); ++k) {
        Variant* array = engine.variables.Find(elements[k].arrayName, ScopeMode::Any);
        if (array) array->StoreElement(elements[k].subscripts, std::move(values[k]));
    }
}

}  // namespace

int RunFunctionBody(Engine& engine, int32_t startLine, bool newScope, bool restoreError) {
    if (engine.callDepth >= kMaxCallDepth) return ReportError(engine, Msg::CallDepth, -1);
    CallFrame callerFrame = engine.frame;
    int32_t callerError = engine.errorCode;
    Variant savedResult;
    if (restoreError) savedResult = engine.result;
    engine.frame.ifBase = engine.ifStack.Count();
    engine.frame.loopBase = engine.loopStack.Count();
    engine.frame.selectBase = engine.selectStack.Count();
    ++engine.callDepth;
    if (newScope) engine.variables.EnterScope();
    RunLoop(engine, startLine);
    if (newScope) engine.variables.LeaveScope();
    --engine.callDepth;
    Restore(engine, callerFrame);
    if (restoreError) {
        engine.errorCode = callerError;
        engine.result = std::move(savedResult);
    }
    return 0;
}

int InvokeUserFunction(Engine& engine, const CallSite& call, Variant& result) {
    const auto& function = *static_cast<const FunctionEntry*>(call.function);
    ArgList args;
    std::vector<ElementArgument> elements;
    if (ReadArguments(engine, function, call, args, elements)) return 1;

    engine.variables.EnterScope();
    if (BindParameters(engine, function, args, elements)) {
        engine.variables.LeaveScope();
        return 1;
    }
    engine.result.SetInt(0);
    int failed = RunFunctionBody(engine, function.funcLine + 1, false, false);
    result.CopyFrom(engine.result);
    std::vector<Variant> elementValues = TakeElementValues(engine, elements);
    engine.variables.LeaveScope();
    WriteBackElements(engine, elements, elementValues);
    // A run that ended inside the body runs nothing more of the caller's line.
    return failed || engine.state == EngineState::Ending ? 1 : 0;
}

int ExecuteReturn(Engine& engine, const TokenList& tokens) {
    int pos = 1;
    if (!tokens.at(pos).Is(TokenKind::EndOfLine)) {
        Variant value;
        if (EvaluateExpression(engine, tokens, pos, value)) return 1;
        if (ExpectEndOfLine(engine, tokens, pos)) return 1;
        engine.result = std::move(value);
    }
    engine.leaveLoop = true;
    return 0;
}

int ExecuteFunc(Engine& engine, const TokenList& tokens, int32_t& nextLine) {
    const Token& name = tokens.at(1);
    const FunctionEntry* function =
        name.Is(TokenKind::UserFunction) ? engine.functions.FindFunction(name.value.AsString()) : nullptr;
    // Every Func line of the script has its entry; only a Func after the Then
    // of a single-line If can miss one.
    if (function == nullptr || function->funcLine != nextLine - 1) return ReportError(engine, Msg::BadFunc, -1);
    nextLine = function->endFuncLine + 1;
    return 0;
}

int CallBuiltinFunction(Engine& engine, ArgList& args, Variant& result) {
    const FunctionEntry* function = engine.functions.FindFunction(args.at(0).AsString());
    if (function == nullptr) {
        engine.SetError(1);
        return 0;
    }
    engine.result.SetInt(1);
    if (RunFunctionBody(engine, function->funcLine + 1, true, false)) return 1;
    result.CopyFrom(engine.result);
    return engine.state == EngineState::Ending ? 1 : 0;
}

}  // namespace kestro
