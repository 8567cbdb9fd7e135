// A second evaluator of expressions, for comparison only: it reads the
// tokens every time with the two stacks of the operator-precedence rules,
// as the language defines them, and evaluates each operand as it reads it.
// The tests and the fuzzer run expressions through it and through the
// compiled expressions of the product, and compare what a script could
// see. User-function calls go to the engine's own call, whose arguments the
// product evaluates.
#pragma once

#include <vector>

#include "core/ArgList.h"
#include "core/BuiltinTable.h"
#include "core/CompiledExpression.h"
#include "core/Environment.h"
#include "core/ErrorReporter.h"
#include "core/InlineStack.h"
#include "core/Operators.h"
#include "engine/Engine.h"
#include "engine/FunctionTable.h"

namespace kestro::test {

// Evaluates one expression from tokens_ starting at pos_, using an operator stack and a value
// stack. Each operand is read and evaluated as soon as it is met. pos_ is left on the first token
// not used, such as a closing bracket, comma or end of line, so nested calls for subscripts and
// arguments share the caller's position.
class ReferenceEvaluator {
public:
    ReferenceEvaluator(Engine& engine, const TokenList& tokens, int& pos)
        : engine_(engine), tokens_(tokens), pos_(pos), startColumn_(tokens.at(pos).column) {
        // Op::End sits at the bottom of the operator stack, so Decide always has a top to compare
        // with and can tell when only this sentinel is left.
        operators_.push_back(Op::End);
    }

    // Returns 0 with the value in out, or 1 after an error has been reported. An Op::End is not
    // consumed, so the token that ended the expression stays at pos_ for the caller. After a
    // closing bracket, afterOperand_ is true, because the bracketed part stands for an operand.
    int Run(Variant& out) {
        for (;;) {
            if (IsOperand(tokens_.at(pos_))) {
                if (ReadOperand(values_.emplace_back())) return 1;
                afterOperand_ = true;
                continue;
            }
            Op in = OperatorAt(tokens_.at(pos_), afterOperand_);
            if (in != Op::End) ++pos_;
            int acted = Act(in, out);
            if (acted == 1) return 1;
            if (acted == 2) return 0;
            afterOperand_ = in == Op::Close;
            if (ShortCircuit(in)) return 1;
        }
    }

    // Builds a fresh evaluator for each expression, so nested subscripts and arguments get their
    // own stacks while sharing pos.
    static int Evaluate(Engine& engine, const TokenList& tokens, int& pos, Variant& out) {
        return ReferenceEvaluator(engine, tokens, pos).Run(out);
    }

private:
    enum class Action { Shift, Reduce, Close, Accept, MissingRightParen, Unbalanced };

    // Prefix operators and "(" always shift. A binary operator shifts over "(" or the sentinel;
    // otherwise it reduces while the top binds at least as tightly, so equal levels group to the
    // left. In 1 - 2 - 3 the second minus reduces 1 - 2 first, giving -4. End reduces until only
    // the sentinel is left, unless an unclosed "(" is met.
    static Action Decide(Op top, Op in) {
        if (in == Op::Not || in == Op::Negate || in == Op::Open) return Action::Shift;
        if (in == Op::Close) return top == Op::End ? Action::Unbalanced : Action::Close;
        if (in == Op::End) {
            if (top == Op::End) return Action::Accept;
            return top == Op::Open ? Action::MissingRightParen : Action::Reduce;
        }
        if (top == Op::Open || top == Op::End) return Action::Shift;
        return OperatorLevel(top) >= OperatorLevel(in) ? Action::Reduce : Action::Shift;
    }

    static bool IsOperand(const Token& token) {
        switch (token.kind) {
        case TokenKind::Literal: case TokenKind::Variable: case TokenKind::Builtin:
        case TokenKind::UserFunction: case TokenKind::Macro: return true;
        default: return false;
        }
    }

    // Errors in the expression as a whole point at the column of its first token, while operand
    // errors point at their own token.
    int Fail(Msg message) { return ReportError(engine_, message, startColumn_); }

    // IsOperand has already limited the token kinds, so the default case is a macro. A string
    // literal has environment references expanded only when engine_.expandEnvStrings is set. pos_
    // moves past the macro name before ReadMacro runs.
    int ReadOperand(Variant& out) {
        const Token& token = tokens_.at(pos_);
        switch (token.kind) {
        case TokenKind::Literal:
            out.CopyFrom(token.value);
            if (token.value.IsString() && engine_.expandEnvStrings)
                out.SetString(ExpandEnvironmentReferences(token.value.AsString()));
            ++pos_;
            return 0;
        case TokenKind::Variable: return ReadVariable(out);
        case TokenKind::Builtin: return ReadBuiltin(out);
        case TokenKind::UserFunction: return ReadUserFunction(out);
        default: {
            int32_t index = FindMacro(token.value.AsString());
            if (index < 0) return ReportError(engine_, Msg::UnknownMacro, token.column);
            ++pos_;
            return engine_.ReadMacro(index, out);
        }
        }
    }

    // Searches any scope. A scalar followed by "[" is an error, and an array without "[" is copied
    // whole. Each subscript is evaluated by a nested Evaluate that must stop on "]". Errors point
    // at the first token inside the last bracket read.
    int ReadVariable(Variant& out) {
        const Token& token = tokens_.at(pos_);
        Variant* target = engine_.variables.Find(token.value.AsString(), ScopeMode::Any);
        if (target == nullptr) return ReportError(engine_, Msg::UndeclaredVariable, token.column);
        ++pos_;
        const Token& next = tokens_.at(pos_);
        if (!target->IsArray()) {
            if (next.Is(TokenKind::LeftBracket)) return ReportError(engine_, Msg::SubscriptOnNonArray, next.column);
            out.CopyFrom(*target);
            return 0;
        }
        if (next.Is(TokenKind::LeftBracket)) {
            SubscriptList subscripts;
            int32_t lastColumn = next.column;
            while (tokens_.at(pos_).Is(TokenKind::LeftBracket)) {
                ++pos_;
                lastColumn = tokens_.at(pos_).column;
                Variant value;
                if (Evaluate(engine_, tokens_, pos_, value)) return 1;
                if (!tokens_.at(pos_).Is(TokenKind::RightBracket))
                    return ReportError(engine_, Msg::SubscriptFormat, lastColumn);
                ++pos_;
                if (!subscripts.Push(value.AsInt())) return ReportError(engine_, Msg::SubscriptRange, lastColumn);
            }
            Variant* element = target->Element(subscripts);
            if (element == nullptr) return ReportError(engine_, Msg::SubscriptRange, lastColumn);
            target = element;
        }
        out.CopyFrom(*target);
        return 0;
    }

    // The name token's value holds the table index. The loop relies on the borrowed argument
    // tokens ending in an EndOfLine token, and each argument is evaluated up to its comma, which
    // is then skipped. The count is checked only after every argument has been evaluated, so an
    // error inside an argument is reported before a wrong count.
    int ReadBuiltin(Variant& out) {
        const Token& name = tokens_.at(pos_);
        ++pos_;
        if (!tokens_.at(pos_).Is(TokenKind::LeftParen))
            return ReportError(engine_, Msg::FunctionCallParse, tokens_.at(pos_).column);
        ++pos_;
        TokenList arguments;
        if (!BorrowArgumentTokens(tokens_, pos_, arguments))
            return ReportError(engine_, Msg::FunctionCallParse, tokens_.at(pos_ - 1).column);
        ArgList args;
        int i = 0;
        while (!arguments.at(i).Is(TokenKind::EndOfLine)) {
            if (Evaluate(engine_, arguments, i, args.AppendNew())) return 1;
            if (arguments.at(i).Is(TokenKind::Comma)) ++i;
        }
        int32_t index = name.value.AsInt();
        if (args.count() < BuiltinMin(index) || args.count() > BuiltinMax(index))
            return ReportError(engine_, Msg::ParameterCount, name.column);
        return engine_.CallBuiltin(index, args, out);
    }

    // Unlike built-ins, the arguments are only borrowed as tokens into site and handed to
    // CallUserFunction unevaluated.
    int ReadUserFunction(Variant& out) {
        const Token& name = tokens_.at(pos_);
        CallSite site;
        site.index = -1;
        site.nameColumn = name.column;
        site.function = engine_.functions.FindFunction(name.value.AsString());
        if (site.function == nullptr) return ReportError(engine_, Msg::UnknownFunction, name.column);
        ++pos_;
        if (!tokens_.at(pos_).Is(TokenKind::LeftParen))
            return ReportError(engine_, Msg::FunctionCallParse, name.column);
        ++pos_;
        if (!BorrowArgumentTokens(tokens_, pos_, site.arguments))
            return ReportError(engine_, Msg::FunctionCallParse, name.column);
        return engine_.CallUserFunction(site, out);
    }

    // Loops because a reduce leaves the incoming operator still to be placed. Returns 0 after a
    // shift or a closed bracket, 2 with the single value moved to out on accept, or else Fail's
    // result. A leftover second value, as in "1 2", fails the accept.
    int Act(Op in, Variant& out) {
        for (;;) {
            switch (Decide(operators_.back(), in)) {
            case Action::Shift:
                operators_.push_back(in);
                return 0;
            case Action::Reduce:
                if (!Apply()) return Fail(Msg::ExpressionError);
                break;
            case Action::Close:
                while (operators_.back() != Op::Open) {
                    if (operators_.back() == Op::End) return Fail(Msg::UnbalancedBrackets);
                    if (!Apply()) return Fail(Msg::ExpressionError);
                }
                operators_.pop_back();
                return 0;
            case Action::Accept:
                if (values_.size() != 1) return Fail(Msg::ExpressionError);
                out = std::move(values_.back());
                return 2;
            case Action::MissingRightParen: return Fail(Msg::MissingRightParen);
            case Action::Unbalanced: return Fail(Msg::UnbalancedBrackets);
            }
        }
    }

    // Runs after an And or Or has been shifted. If the left value already decides the result (0
    // for And, non-zero for Or), the right operand is skipped unread. The left value then becomes
    // 0 for And or 1 for Or, and the shifted operator is popped, so 0 And f() never calls f.
    int ShortCircuit(Op in) {
        if ((in != Op::And && in != Op::Or) || values_.empty()) return 0;
        bool leftIsZero = values_.back().AsInt() == 0;
        if (leftIsZero != (in == Op::And)) return 0;
        if (!SkipDecidedOperand(tokens_, pos_)) return Fail(Msg::ExpressionError);
        values_.back().SetInt(in == Op::And ? 0 : 1);
        operators_.pop_back();
        afterOperand_ = true;
        return 0;
    }

    // Pops one operator and combines either the top value, for a prefix operator, or the two top
    // values, for a binary one. For a binary operator the lower value is the left operand, and the
    // result stays in its slot. Nothing is changed when the top is a bracket or the sentinel, or
    // when too few values are stacked.
    bool Apply() {
        Op op = operators_.back();
        bool unary = op == Op::Not || op == Op::Negate;
        if (op == Op::Open || op == Op::Close || op == Op::End) return false;
        if (values_.size() < (unary ? 1u : 2u)) return false;
        operators_.pop_back();
        if (unary) {
            ApplyUnary(op, values_.back());
        } else {
            size_t top = values_.size() - 1;
            ApplyBinary(op, values_[top - 1], values_[top]);
            values_.pop_back();
        }
        return true;
    }

    Engine& engine_;
    const TokenList& tokens_;
    // Held as a reference, so the caller sees how far the expression reached.
    int& pos_;
    int32_t startColumn_;
    InlineStack<Variant, 6> values_;
    std::vector<Op> operators_;
    bool afterOperand_ = false;
};

}  // namespace kestro::test
