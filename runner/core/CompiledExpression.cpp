#include "core/CompiledExpression.h"

#include "core/ArgList.h"
#include "core/ArraySubscripts.h"
#include "core/BuiltinTable.h"
#include "core/ErrorReporter.h"
#include "core/EvalContext.h"
#include "core/Evaluator.h"
#include "core/InlineStack.h"

namespace kestro {

using Code = CompiledExpression::Code;
using Instruction = CompiledExpression::Instruction;

namespace {

bool IsOperand(const Token& token) {
    switch (token.kind) {
    case TokenKind::Literal: case TokenKind::Variable: case TokenKind::Builtin:
    case TokenKind::UserFunction: case TokenKind::Macro: return true;
    default: return false;
    }
}

enum class Action : uint8_t { Shift, Reduce, Close, Accept, MissingRightParen, Unbalanced };

// What an incoming operator does against the one on top of the stack. Equal
// levels reduce, so every binary operator, '^' included, binds to the left.
Action Decide(Op top, Op in) {
    if (in == Op::Not || in == Op::Negate || in == Op::Open) return Action::Shift;
    if (in == Op::Close) return top == Op::End ? Action::Unbalanced : Action::Close;
    if (in == Op::End) {
        if (top == Op::End) return Action::Accept;
        return top == Op::Open ? Action::MissingRightParen : Action::Reduce;
    }
    if (top == Op::Open || top == Op::End) return Action::Shift;
    return OperatorLevel(top) >= OperatorLevel(in) ? Action::Reduce : Action::Shift;
}

bool IsUnary(Op op) { return op == Op::Not || op == Op::Negate; }

}  // namespace

// Reads the tokens once, as the operator-precedence rules read them, and
// writes down what reading them would do. Operands are read as they come;
// an operator is applied when a later one (or the end) makes it due.
//
// An And or Or whose left side decides it skips its right side by a rule
// of its own (up to the next keyword, comma or unmatched closing bracket),
// and reading goes on where the skip stops. Where the right side, read in
// full, ends at the same token, both ways meet after the And/Or is applied
// and share the code from there; otherwise the skipped way gets code of its
// own, compiled from the state the And/Or left.
class ExpressionCompiler {
public:
    ExpressionCompiler(EvalContext& context, const TokenList& tokens, CompiledExpression& out)
        : context_(context), tokens_(tokens), out_(out) {}

    struct Operator {
        Op op;
        int32_t fork;  // the And/Or's skipped way, or -1
    };
    struct State {
        std::vector<Operator> operators;
        int32_t values = 0;
        bool afterOperand = false;
        int pos = 0;
    };

    void CompileExpression(int pos) {
        State state;
        state.operators.push_back({Op::End, -1});
        state.pos = pos;
        Path(std::move(state));
        CompileForks();
    }

    void CompileOperand(int pos) {
        State state;
        state.pos = pos;
        if (Operand(state)) Emit(Code::Done, Op::End, state.pos);
    }

    // Code for going on at `pos` after the element read `e`; returns where it starts.
    int32_t CompileContinuation(const CompiledExpression::ElementRead& e, int pos) {
        int32_t start = static_cast<int32_t>(out_.code_.size());
        State state;
        for (Op op : e.operators) state.operators.push_back({op, -1});
        state.values = e.values + 1;
        state.afterOperand = true;
        state.pos = pos;
        Path(std::move(state));
        CompileForks();
        return start;
    }

private:
    struct Fork {
        State state;     // where the skipped way goes on
        int32_t decide;  // its Decide instruction
        bool compiled = false;
    };

    void Emit(Code code, Op op = Op::End, int32_t a = 0, int32_t b = 0) {
        out_.code_.push_back(Instruction{code, op, a, b});
    }
    int32_t Here() const { return static_cast<int32_t>(out_.code_.size()); }
    // Here, as the place a Decide or Jump goes to: an operand before it
    // cannot be joined with an operator after it.
    int32_t Target() {
        fusable_ = -1;
        return Here();
    }

    // An operator whose right operand was the last instruction, a literal or
    // a plain variable, takes its place: the operand is read where it was.
    void EmitBinary(Op op) {
        if (fusable_ >= 0 && fusable_ == Here() - 1) {
            Instruction& operand = out_.code_.back();
            operand.code = operand.code == Code::Literal ? Code::BinaryLiteral : Code::BinaryVariable;
            operand.op = op;
            fusable_ = -1;
            return;
        }
        Emit(Code::Binary, op);
    }
    void Fail(Msg message, int32_t column) { Emit(Code::Fail, Op::End, static_cast<int32_t>(message), column); }
    void FailAtStart(Msg message) { Fail(message, out_.startColumn_); }

    void CompileForks() {
        for (size_t f = 0; f < forks_.size(); ++f) {
            if (forks_[f].compiled) continue;
            forks_[f].compiled = true;
            out_.code_[static_cast<size_t>(forks_[f].decide)].a = Target();
            Path(forks_[f].state);
        }
    }

    // Emits the code of one way through the tokens, until the expression
    // ends, fails or joins code compiled before.
    void Path(State s) {
        for (;;) {
            if (IsOperand(tokens_.at(s.pos))) {
                if (!Operand(s)) return;
                s.afterOperand = true;
                continue;
            }
            int tokenPos = s.pos;
            Op in = OperatorAt(tokens_.at(s.pos), s.afterOperand);
            if (in != Op::End) ++s.pos;
            switch (Act(s, in, tokenPos)) {
            case Acted::Next: break;
            case Acted::Ended: return;
            }
            s.afterOperand = in == Op::Close;
            if ((in == Op::And || in == Op::Or) && s.values > 0) ShortCircuit(s, in);
        }
    }

    enum class Acted { Next, Ended };

    Acted Act(State& s, Op in, int tokenPos) {
        for (;;) {
            switch (Decide(s.operators.back().op, in)) {
            case Action::Shift:
                s.operators.push_back({in, -1});
                return Acted::Next;
            case Action::Reduce:
                if (!Apply(s, tokenPos)) return Acted::Ended;
                break;
            case Action::Close:
                while (s.operators.back().op != Op::Open) {
                    if (s.operators.back().op == Op::End) {
                        FailAtStart(Msg::UnbalancedBrackets);
                        return Acted::Ended;
                    }
                    if (!Apply(s, tokenPos)) return Acted::Ended;
                }
                s.operators.pop_back();
                return Acted::Next;
            case Action::Accept:
                // Two operands in a row, or an operator short of one, leave
                // a count other than one.
                if (s.values != 1) {
                    FailAtStart(Msg::ExpressionError);
                } else {
                    Emit(Code::Done, Op::End, s.pos);
                }
                return Acted::Ended;
            case Action::MissingRightParen:
                FailAtStart(Msg::MissingRightParen);
                return Acted::Ended;
            case Action::Unbalanced:
                FailAtStart(Msg::UnbalancedBrackets);
                return Acted::Ended;
            }
        }
    }

    // Applies the operator on top; false when this way ends here (an
    // operator short of operands, or the join with code compiled before).
    bool Apply(State& s, int tokenPos) {
        Operator top = s.operators.back();
        int32_t needed = IsUnary(top.op) ? 1 : 2;
        if (s.values < needed) {
            FailAtStart(Msg::ExpressionError);
            return false;
        }
        s.operators.pop_back();
        if (IsUnary(top.op)) {
            Emit(Code::Unary, top.op);
        } else {
            EmitBinary(top.op);
        }
        s.values -= needed - 1;
        if (top.fork < 0) return true;
        Fork& fork = forks_[static_cast<size_t>(top.fork)];
        // The skipped way stopped at this very token, with the same
        // operators and values below: from here on both ways are the same.
        if (tokenPos != fork.state.pos || s.values != fork.state.values) return true;
        if (!fork.compiled) {
            fork.compiled = true;
            out_.code_[static_cast<size_t>(fork.decide)].a = Target();
            return true;
        }
        Emit(Code::Jump, Op::End, out_.code_[static_cast<size_t>(fork.decide)].a);
        return false;
    }

    void ShortCircuit(State& s, Op in) {
        int stop = s.pos;
        bool skips = SkipDecidedOperand(tokens_, stop);
        int32_t decide = Here();
        Emit(Code::Decide, in, 0, skips ? 0 : 1);
        if (!skips) return;  // a decided left side is then error 110
        Fork fork;
        fork.state.operators.assign(s.operators.begin(), s.operators.end() - 1);
        fork.state.values = s.values;
        fork.state.afterOperand = true;
        fork.state.pos = stop;
        fork.decide = decide;
        s.operators.back().fork = static_cast<int32_t>(forks_.size());
        forks_.push_back(std::move(fork));
    }

    // One operand at s.pos, which it steps past; false when the way ends
    // in an error the operand meets whatever happens.
    bool Operand(State& s) {
        const Token& token = tokens_.at(s.pos);
        switch (token.kind) {
        case TokenKind::Literal:
            fusable_ = Here();
            Emit(Code::Literal, Op::End, AddConstant(token.value));
            ++s.pos;
            break;
        case TokenKind::Variable: return Variable(s);
        case TokenKind::Builtin: return Call(s, true);
        case TokenKind::UserFunction: return Call(s, false);
        default: {
            int32_t index = context_.FindMacro(token.value.AsString());
            if (index < 0) {
                Fail(Msg::UnknownMacro, token.column);
                return false;
            }
            Emit(Code::Macro, Op::End, index);
            ++s.pos;
            break;
        }
        }
        ++s.values;
        return true;
    }

    int32_t AddConstant(const Variant& value) {
        out_.constants_.push_back(value);
        return static_cast<int32_t>(out_.constants_.size() - 1);
    }

    bool Variable(State& s) {
        const Token& token = tokens_.at(s.pos);
        VariableRef& ref = out_.variables_.emplace_back();
        ref.name = MakeVariableName(token.value.AsString());
        ref.column = token.column;
        int32_t variable = static_cast<int32_t>(out_.variables_.size() - 1);
        ++s.pos;
        ++s.values;
        if (!tokens_.at(s.pos).Is(TokenKind::LeftBracket)) {
            fusable_ = Here();
            Emit(Code::Variable, Op::End, variable);
            return true;
        }
        CompiledExpression::ElementRead& e = out_.elements_.emplace_back();
        e.bracket = s.pos;
        for (const Operator& op : s.operators) e.operators.push_back(op.op);
        e.values = s.values - 1;
        e.end = SubscriptsEnd(s.pos);
        Emit(Code::Element, Op::End, variable, static_cast<int32_t>(out_.elements_.size() - 1));
        // Where the subscripts end is not known until they run: the code
        // that goes on is compiled then.
        if (e.end < 0) return false;
        s.pos = e.end;
        return true;
    }

    // The token after the last ']' when each subscript, read in full, ends
    // at its ']'; -1 otherwise.
    int SubscriptsEnd(int bracket) {
        int p = bracket;
        while (tokens_.at(p).Is(TokenKind::LeftBracket)) {
            int end = MainEnd(CompiledExpressionAt(context_, tokens_, p + 1));
            if (end < 0 || !tokens_.at(end).Is(TokenKind::RightBracket)) return -1;
            p = end + 1;
        }
        return p;
    }

    // Where the expression ends when no And or Or is decided by its left
    // side; -1 when that way fails.
    static int MainEnd(const CompiledExpression& expression) {
        const auto& code = expression.code_;
        for (size_t ip = 0; ip < code.size();) {
            const Instruction& in = code[ip];
            switch (in.code) {
            case Code::Done: return in.a;
            case Code::Fail: return -1;
            case Code::Jump: ip = static_cast<size_t>(in.a); break;
            case Code::Element:
                if (expression.elements_[static_cast<size_t>(in.b)].end < 0) return -1;
                ++ip;
                break;
            default: ++ip; break;
            }
        }
        return -1;
    }

    bool Call(State& s, bool builtin) {
        const Token& name = tokens_.at(s.pos);
        CallSite site;
        site.nameColumn = name.column;
        if (builtin) {
            site.index = name.value.AsInt();
        } else {
            site.index = -1;
            site.function = context_.FindUserFunction(name.value.AsString());
            if (site.function == nullptr) {
                Fail(Msg::UnknownFunction, name.column);
                return false;
            }
        }
        int p = s.pos + 1;
        if (!tokens_.at(p).Is(TokenKind::LeftParen)) {
            Fail(Msg::FunctionCallParse, builtin ? tokens_.at(p).column : name.column);
            return false;
        }
        ++p;
        if (!BorrowArgumentTokens(tokens_, p, site.arguments)) {
            Fail(Msg::FunctionCallParse, builtin ? tokens_.at(p - 1).column : name.column);
            return false;
        }
        site.reads.resize(static_cast<size_t>(site.arguments.count()));
        out_.calls_.push_back(std::move(site));
        Emit(builtin ? Code::Builtin : Code::UserFunction, Op::End, static_cast<int32_t>(out_.calls_.size() - 1));
        s.pos = p;
        ++s.values;
        return true;
    }

    EvalContext& context_;
    const TokenList& tokens_;
    CompiledExpression& out_;
    std::vector<Fork> forks_;
    int32_t fusable_ = -1;  // where the last literal or plain variable went, or -1
};

std::unique_ptr<CompiledExpression> CompiledExpression::Compile(EvalContext& context, const TokenList& tokens,
                                                                int pos, bool operandOnly) {
    auto expression = std::make_unique<CompiledExpression>();
    expression->startColumn_ = tokens.at(pos).column;
    ExpressionCompiler compiler(context, tokens, *expression);
    if (operandOnly) {
        compiler.CompileOperand(pos);
    } else {
        compiler.CompileExpression(pos);
    }
    return expression;
}

bool CompiledExpression::Walk(Visitor& visitor, Msg& message, int32_t& column, int& end) const {
    for (size_t ip = 0; ip < code_.size();) {
        const Instruction& in = code_[ip++];
        switch (in.code) {
        case Code::Element: {
            const ElementRead& e = elements_[static_cast<size_t>(in.b)];
            if (!visitor.Element(e.bracket)) return true;
            if (e.end < 0) {
                end = -1;
                return true;
            }
            break;
        }
        case Code::Builtin:
        case Code::UserFunction:
            if (!visitor.Call(calls_[static_cast<size_t>(in.a)])) return true;
            break;
        case Code::Jump: ip = static_cast<size_t>(in.a); break;
        case Code::Done:
            end = in.a;
            return true;
        case Code::Fail:
            message = static_cast<Msg>(in.a);
            column = in.b;
            return false;
        default: break;
        }
    }
    end = -1;
    return true;
}

namespace {

// Numbers on both sides, the common case, without the value type's
// conversions; false for anything else.
[[gnu::always_inline]] inline bool ApplyToNumbers(Op op, Variant& left, const Variant& right) {
    if (!left.IsNumber() || !right.IsNumber()) return false;
    double l = left.AsNumber();
    double r = right.AsNumber();
    switch (op) {
    case Op::Plus: left.SetNumber(KeepLeftNaN(l + r, l, r)); return true;
    case Op::Minus: left.SetNumber(KeepLeftNaN(l - r, l, r)); return true;
    case Op::Times: left.SetNumber(KeepLeftNaN(l * r, l, r)); return true;
    case Op::Divide: left.SetNumber(KeepLeftNaN(l / r, l, r)); return true;
    case Op::Less: left.SetInt(l < r ? 1 : 0); return true;
    case Op::Greater: left.SetInt(l > r ? 1 : 0); return true;
    case Op::LessEqual: left.SetInt(l < r || l == r ? 1 : 0); return true;
    case Op::GreaterEqual: left.SetInt(l > r || l == r ? 1 : 0); return true;
    case Op::NotEqual: left.SetInt(l == r ? 0 : 1); return true;
    case Op::Equal: left.SetInt(l == r ? 1 : 0); return true;
    case Op::And: left.SetInt(l != 0.0 && r != 0.0 ? 1 : 0); return true;
    case Op::Or: left.SetInt(l != 0.0 || r != 0.0 ? 1 : 0); return true;
    default: return false;
    }
}

}  // namespace

class ExpressionRun {
public:
    ExpressionRun(CompiledExpression& expression, EvalContext& context, const TokenList& tokens)
        : e_(expression), context_(context), tokens_(tokens) {}

    // Inlined into CompiledExpression::Run, its one caller: a run goes
    // through one call, not two.
    [[gnu::always_inline]] int Run(int& pos, Variant& out) {
        // Code is read in place. A run that reads an element, calls or reads
        // a macro may compile more code into the expression (here or in a
        // run of the same line inside the call), which can move it: those
        // read what they need of their instruction first and fetch the code
        // again after.
        const Instruction* code = e_.code_.data();
        size_t ip = 0;
        for (;;) {
            const Instruction& in = code[ip++];
            switch (in.code) {
            case Code::Literal:
                PushConstant(in);
                break;
            case Code::Variable: {
                const Variant* target = FindVariable(in.a);
                if (target == nullptr) return 1;
                values_.emplace_back().CopyFrom(*target);
                break;
            }
            case Code::Element: {
                int32_t element = in.b;
                int end = 0;
                if (ReadElement(in.a, element, end)) return 1;
                if (end != e_.elements_[static_cast<size_t>(element)].end)
                    ip = static_cast<size_t>(ContinuationAt(element, end));
                code = e_.code_.data();
                break;
            }
            case Code::Builtin:
                if (CallBuiltin(e_.calls_[static_cast<size_t>(in.a)])) return 1;
                code = e_.code_.data();
                break;
            case Code::UserFunction:
                if (context_.CallUserFunction(e_.calls_[static_cast<size_t>(in.a)], values_.emplace_back())) return 1;
                code = e_.code_.data();
                break;
            case Code::Macro:
                if (context_.ReadMacro(in.a, values_.emplace_back())) return 1;
                code = e_.code_.data();
                break;
            case Code::Unary: {
                Variant& value = values_.back();
                if (in.op == Op::Negate && value.IsNumber()) {
                    // Times -1, as the general rule has it, keeps the sign of
                    // a not-a-number; a compiler may turn `x * -1.0` into a
                    // sign flip, which does not.
                    double x = value.AsNumber();
                    value.SetNumber(x != x ? x : -x);
                } else {
                    ApplyUnary(in.op, value);
                }
                break;
            }
            case Code::Binary: {
                size_t top = values_.size() - 1;
                if (!ApplyToNumbers(in.op, values_[top - 1], values_[top]))
                    ApplyBinary(in.op, values_[top - 1], values_[top]);
                values_.pop_back();
                break;
            }
            case Code::BinaryLiteral:
                if (!ApplyToNumbers(in.op, values_.back(), e_.constants_[static_cast<size_t>(in.a)])) {
                    PushConstant(in);
                    ApplyTopTwo(in.op);
                }
                break;
            case Code::BinaryVariable: {
                const Variant* target = FindVariable(in.a);
                if (target == nullptr) return 1;
                if (!ApplyToNumbers(in.op, values_.back(), *target)) {
                    values_.emplace_back().CopyFrom(*target);
                    ApplyTopTwo(in.op);
                }
                break;
            }
            case Code::Decide: {
                // The truth test takes the left side's integer value, so
                // `0.5 And 1` is 0.
                Variant& left = values_.back();
                bool zero = left.AsInt() == 0;
                if (zero != (in.op == Op::And)) break;
                if (in.b) return ReportError(context_, Msg::ExpressionError, e_.startColumn_);
                left.SetInt(in.op == Op::And ? 0 : 1);
                ip = static_cast<size_t>(in.a);
                break;
            }
            case Code::Jump: ip = static_cast<size_t>(in.a); break;
            case Code::Done:
                out = std::move(values_.back());
                values_.pop_back();
                pos = in.a;
                return 0;
            case Code::Fail: return ReportError(context_, static_cast<Msg>(in.a), in.b);
            }
        }
    }

private:
    // `$name[..]...` or `$name`: an array's element, or the error of a
    // subscript on another value. `end` is where the subscripts ended.
    int ReadElement(int32_t variable, int32_t element, int& end) {
        int bracket = e_.elements_[static_cast<size_t>(element)].bracket;
        Variant* target = FindVariable(variable);
        if (target == nullptr) return 1;
        if (!target->IsArray()) return ReportError(context_, Msg::SubscriptOnNonArray, tokens_.at(bracket).column);
        end = bracket;
        return kestro::ReadElement(context_, tokens_, end, *target, values_.emplace_back());
    }

    // The variable's value, or null after reporting it undeclared.
    Variant* FindVariable(int32_t variable) {
        VariableRef& ref = e_.variables_[static_cast<size_t>(variable)];
        Variant* target = context_.variables.Find(ref.name, ref.lookup);
        if (target == nullptr) ReportError(context_, Msg::UndeclaredVariable, ref.column);
        return target;
    }

    void PushConstant(const Instruction& in) {
        ReadLiteral(context_, e_.constants_[static_cast<size_t>(in.a)], values_.emplace_back());
    }

    // The general rules for the top two values, when they are not both numbers.
    void ApplyTopTwo(Op op) {
        size_t top = values_.size() - 1;
        ApplyBinary(op, values_[top - 1], values_[top]);
        values_.pop_back();
    }

    int32_t ContinuationAt(int32_t element, int end) {
        for (const auto& [at, code] : e_.elements_[static_cast<size_t>(element)].otherEnds)
            if (at == end) return code;
        ExpressionCompiler compiler(context_, tokens_, e_);
        int32_t code = compiler.CompileContinuation(e_.elements_[static_cast<size_t>(element)], end);
        e_.elements_[static_cast<size_t>(element)].otherEnds.emplace_back(end, code);
        return code;
    }

    int CallBuiltin(const CallSite& site) {
        ArgList args;
        for (int i = 0; !site.arguments.at(i).Is(TokenKind::EndOfLine);) {
            if (EvaluateArgument(context_, site, i, args.AppendNew())) return 1;
            if (site.arguments.at(i).Is(TokenKind::Comma)) ++i;  // a comma before ')' is ignored
        }
        if (args.count() < BuiltinMin(site.index) || args.count() > BuiltinMax(site.index))
            return ReportError(context_, Msg::ParameterCount, site.nameColumn);
        return context_.CallBuiltin(site.index, args, values_.emplace_back());
    }

    CompiledExpression& e_;
    EvalContext& context_;
    const TokenList& tokens_;
    InlineStack<Variant, 8> values_;
};

int CompiledExpression::Run(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) {
    return ExpressionRun(*this, context, tokens).Run(pos, out);
}

namespace {

// What the argument at `pos` is, from its tokens.
[[gnu::noinline]] void LearnArgument(const TokenList& arguments, int pos, ArgumentRead& read) {
    const Token& token = arguments.at(pos);
    const Token& after = arguments.at(pos + 1);
    bool alone = after.Is(TokenKind::Comma) || after.Is(TokenKind::EndOfLine);
    read.kind = ArgumentRead::Kind::Expression;
    if (alone && token.Is(TokenKind::Literal)) {
        read.kind = ArgumentRead::Kind::Literal;
    } else if (alone && token.Is(TokenKind::Variable)) {
        read.kind = ArgumentRead::Kind::Variable;
        read.variable.name = MakeVariableName(token.value.AsString());
        read.variable.column = token.column;
    }
}

// A literal or a variable alone, read where it stands.
int ReadAlone(EvalContext& context, const TokenList& arguments, ArgumentRead& read, int& pos, Variant& out) {
    if (read.kind == ArgumentRead::Kind::Variable) {
        Variant* target = context.variables.Find(read.variable.name, read.variable.lookup);
        if (target == nullptr) return ReportError(context, Msg::UndeclaredVariable, read.variable.column);
        out.CopyFrom(*target);
    } else {
        ReadLiteral(context, arguments.at(pos).value, out);
    }
    ++pos;
    return 0;
}

}  // namespace

int EvaluateArgument(EvalContext& context, const CallSite& call, int& pos, Variant& out) {
    size_t at = static_cast<size_t>(pos);
    // The differential tests read every argument through the expression.
    if (!context.evaluateInstead && at < call.reads.size()) {
        ArgumentRead& read = call.reads[at];
        if (read.kind == ArgumentRead::Kind::Unknown) LearnArgument(call.arguments, pos, read);
        if (read.kind != ArgumentRead::Kind::Expression) return ReadAlone(context, call.arguments, read, pos, out);
    }
    return EvaluateExpression(context, call.arguments, pos, out);
}

CompiledExpression& CompileAndKeep(EvalContext& context, const TokenList& tokens, int pos, bool operandOnly) {
    return tokens.KeepCompiled(pos, CompiledExpression::Compile(context, tokens, pos, operandOnly));
}

}  // namespace kestro
