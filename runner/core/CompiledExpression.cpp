#include "core/CompiledExpression.h"

#include <algorithm>

#include "core/ErrorReporter.h"
#include "core/ArgList.h"
#include "core/EvalContext.h"
#include "core/BuiltinTable.h"

namespace kestro {

void CompiledExpressionDeleter::operator()(const CompiledExpression* expression) const { delete expression; }

namespace {

using Node = CompiledExpression::Node;
using Kind = CompiledExpression::Kind;

// Deeper nesting is left to the evaluator, which needs no recursion.
constexpr int kMaxNesting = 200;
// A tree runs by recursion, a frame per level, and a call at its bottom
// holds them all while the function runs: a function that recurses through
// a long chain like `f($n - 1) + 1 + 1 ...` would run out of stack long
// before the evaluator, which keeps its operands on stacks of its own.
// Taller trees are left to the evaluator.
constexpr int kMaxHeight = 32;
// After this many tries in a row that found no plain numbers, a node stops
// trying the numeric shortcut.
constexpr uint8_t kMaxMisses = 8;
// The stack of the numeric steps lives in the frame that runs them.
constexpr int kMaxStepDepth = 32;

// A binary operator other than `==`, `&`, And and Or over two numbers, as
// the value type computes it.
double BinaryNumber(Op op, double left, double right) {
    auto truth = [](bool b) { return b ? 1.0 : 0.0; };
    switch (op) {
    case Op::Less: return truth(left < right);
    case Op::Greater: return truth(left > right);
    case Op::LessEqual: return truth(left < right || left == right);
    case Op::GreaterEqual: return truth(left > right || left == right);
    case Op::NotEqual: return truth(!(left == right));
    case Op::Equal: return truth(left == right);
    case Op::Plus: return left + right;
    case Op::Minus: return left - right;
    case Op::Times: return left * right;
    case Op::Divide: return left / right;
    case Op::Power: return Power(left, right);
    default: return 0.0;
    }
}

// Not of a number: 1 when its integer value is 0.
double NotNumber(double operand) { return TruncateToInt32(operand) == 0 ? 1.0 : 0.0; }

// Whether the left operand of an And or Or decides it by its integer value
// (`0.5 And x` is 0), and then the value.
bool DecidedBy(Op op, double left, double& value) {
    bool isAnd = op == Op::And;
    if ((TruncateToInt32(left) == 0) != isAnd) return false;
    value = isAnd ? 0.0 : 1.0;
    return true;
}

// An And or Or that its left operand did not decide.
double Combined(Op op, double left, double right) {
    bool truth = op == Op::And ? (left != 0.0 && right != 0.0) : (left != 0.0 || right != 0.0);
    return truth ? 1.0 : 0.0;
}

// The element of `array` that `subscripts` address, when it holds a number.
bool ElementNumber(Variant& array, const SubscriptList& subscripts, double& value) {
    if (!array.IsArray()) return false;
    const Variant* element = array.Element(subscripts);
    if (element == nullptr || !element->IsNumber()) return false;
    value = element->AsNumber();
    return true;
}

bool IsBinary(Op op) {
    switch (op) {
    case Op::Not: case Op::Negate: case Op::Open: case Op::Close: case Op::End: return false;
    default: return true;
    }
}

// Tokens at which the evaluator ends an expression without an error.
bool EndsExpression(const Token& token) {
    switch (token.kind) {
    case TokenKind::EndOfLine: case TokenKind::Comma: case TokenKind::RightBracket:
    case TokenKind::LeftBracket: return true;
    case TokenKind::Keyword:
        return !token.IsKeyword(Keyword::And) && !token.IsKeyword(Keyword::Or) && !token.IsKeyword(Keyword::Not);
    default: return false;
    }
}

}  // namespace

// A recursive-descent reading of the grammar the operator stacks accept:
// prefix minus and Not bind tightest, then every binary operator binds to
// the left by its level. Anything else gives up.
class ExpressionTranslator {
public:
    ExpressionTranslator(const TokenList& tokens, int start, CompiledExpression& out)
        : tokens_(tokens), start_(start), pos_(start), out_(out) {}

    bool Run() {
        out_.root_ = Expression(1);
        if (out_.root_ < 0 || !EndsExpression(tokens_.at(pos_))) return false;
        out_.length_ = pos_ - start_;
        FindAppendChain();
        const Node& root = out_.nodes_[static_cast<size_t>(out_.root_)];
        if (root.kind >= Kind::Unary && root.pure) {
            int depth = 0, deepest = 0;
            if (!Steps(out_.root_, depth, deepest) || deepest > kMaxStepDepth) out_.steps_.clear();
        }
        return true;
    }

private:
    using Step = CompiledExpression::NumberStep;

    // `$v & a & b ...`: the chain of `&` leans left, so its right operands
    // from the bottom up are the parts in order.
    void FindAppendChain() {
        std::vector<int32_t> parts;
        int index = out_.root_;
        for (;;) {
            const Node& node = out_.nodes_[static_cast<size_t>(index)];
            if (node.kind != Kind::Binary || node.op != Op::Concat) break;
            if (!Pure(node.right)) return;
            parts.push_back(node.right);
            index = node.left;
        }
        const Node& first = out_.nodes_[static_cast<size_t>(index)];
        if (parts.empty() || first.kind != Kind::Variable || first.childCount > 0) return;
        out_.appendFirst_ = index;
        out_.appendParts_.assign(parts.rbegin(), parts.rend());
    }

    // The steps of a pure node in evaluation order, tracking the depth of
    // the stack; false when a value can never be a number.
    bool Steps(int index, int& depth, int& deepest) {
        const Node& node = out_.nodes_[static_cast<size_t>(index)];
        Step step;
        step.op = node.op;
        switch (node.kind) {
        case Kind::Literal:
            if (!node.numberLiteral) return false;
            step.code = Step::Code::Literal;
            step.literal = node.number;
            return Push(step, depth, deepest);
        case Kind::Variable:
            for (int32_t i = 0; i < node.childCount; ++i) {
                if (!Steps(out_.children_[static_cast<size_t>(node.firstChild + i)].node, depth, deepest))
                    return false;
            }
            depth -= node.childCount;
            step.code = node.childCount > 0 ? Step::Code::Element : Step::Code::Variable;
            step.count = node.childCount;
            step.token = &tokens_.at(start_ + node.token);
            return Push(step, depth, deepest);
        case Kind::Unary:
            if (!Steps(node.left, depth, deepest)) return false;
            step.code = node.op == Op::Negate ? Step::Code::Negate : Step::Code::Not;
            out_.steps_.push_back(step);
            return true;
        case Kind::Binary:
            if (node.op == Op::DoubleEqual || node.op == Op::Concat) return false;
            if (!Steps(node.left, depth, deepest) || !Steps(node.right, depth, deepest)) return false;
            --depth;
            step.code = Step::Code::Binary;
            out_.steps_.push_back(step);
            return true;
        case Kind::AndOr: {
            if (!Steps(node.left, depth, deepest)) return false;
            size_t decide = out_.steps_.size();
            step.code = Step::Code::Decide;
            out_.steps_.push_back(step);
            if (!Steps(node.right, depth, deepest)) return false;
            --depth;
            step.code = Step::Code::Combine;
            out_.steps_.push_back(step);
            out_.steps_[decide].count = static_cast<int32_t>(out_.steps_.size());
            return true;
        }
        default: return false;
        }
    }

    bool Push(const Step& step, int& depth, int& deepest) {
        out_.steps_.push_back(step);
        if (++depth > deepest) deepest = depth;
        return true;
    }

    struct NestingGuard {
        explicit NestingGuard(int& depth) : depth(depth) { ++depth; }
        ~NestingGuard() { --depth; }
        int& depth;
    };

    const Token& At() const { return tokens_.at(pos_); }

    // -1 when the node would make the tree too tall.
    int Add(const Node& node) {
        int32_t height = 0;
        auto below = [&](int32_t child) {
            if (child >= 0) height = std::max(height, heights_[static_cast<size_t>(child)]);
        };
        below(node.left);
        below(node.right);
        for (int32_t i = 0; i < node.childCount; ++i)
            below(out_.children_[static_cast<size_t>(node.firstChild + i)].node);
        if (height >= kMaxHeight) return -1;
        heights_.push_back(height + 1);
        out_.nodes_.push_back(node);
        return static_cast<int>(out_.nodes_.size()) - 1;
    }
    bool Pure(int node) const { return out_.nodes_[static_cast<size_t>(node)].pure; }

    int Expression(int minLevel) {
        NestingGuard guard(depth_);
        if (depth_ > kMaxNesting) return -1;
        int left = Unary();
        while (left >= 0) {
            Op op = OperatorAt(At(), true);
            if (!IsBinary(op) || OperatorLevel(op) < minLevel) break;
            int operatorAt = pos_++;
            int right = Expression(OperatorLevel(op) + 1);
            if (right < 0) return -1;
            Node node;
            node.kind = Kind::Binary;
            if (op == Op::And || op == Op::Or) {
                // The evaluator skips a decided right operand by its own
                // rule; it must stop where the operand ends.
                int skipped = operatorAt + 1;
                if (!SkipDecidedOperand(tokens_, skipped) || skipped != pos_) return -1;
                node.kind = Kind::AndOr;
            }
            node.op = op;
            node.left = left;
            node.right = right;
            node.pure = Pure(left) && Pure(right);
            left = Add(node);
        }
        return left;
    }

    int Unary() {
        Op op = At().Is(TokenKind::Minus) ? Op::Negate : At().IsKeyword(Keyword::Not) ? Op::Not : Op::End;
        if (op == Op::End) return Primary();
        NestingGuard guard(depth_);
        if (depth_ > kMaxNesting) return -1;
        ++pos_;
        int operand = Unary();
        if (operand < 0) return -1;
        Node node;
        node.kind = Kind::Unary;
        node.op = op;
        node.left = operand;
        node.pure = Pure(operand);
        return Add(node);
    }

    int Primary() {
        Node node;
        node.token = pos_ - start_;
        switch (At().kind) {
        case TokenKind::Literal:
            // The value of a kept literal never changes.
            node.numberLiteral = At().value.IsNumber();
            node.number = At().value.AsNumber();
            ++pos_;
            return Add(node);
        case TokenKind::Macro:
            node.kind = Kind::Macro;
            node.pure = false;
            ++pos_;
            return Add(node);
        case TokenKind::Variable: return Variable(node);
        case TokenKind::Builtin: return Builtin(node);
        case TokenKind::UserFunction: return UserFunction(node);
        case TokenKind::LeftParen: {
            ++pos_;
            int inner = Expression(1);
            if (inner < 0 || !At().Is(TokenKind::RightParen)) return -1;
            ++pos_;
            return inner;
        }
        default: return -1;
        }
    }

    int Variable(Node& node) {
        node.kind = Kind::Variable;
        ++pos_;
        std::vector<CompiledExpression::Child> subscripts;
        while (At().Is(TokenKind::LeftBracket)) {
            ++pos_;
            int32_t column = At().column;
            int subscript = Expression(1);
            if (subscript < 0 || !At().Is(TokenKind::RightBracket)) return -1;
            ++pos_;
            if (subscripts.size() >= kMaxDimensions) return -1;
            node.pure = node.pure && Pure(subscript);
            subscripts.push_back({subscript, column});
        }
        return AddWithChildren(node, subscripts);
    }

    // `Name(arg, ...)`, a comma before ')' ignored; the count must fit.
    int Builtin(Node& node) {
        node.kind = Kind::Builtin;
        node.pure = false;
        node.builtin = At().value.AsInt();
        ++pos_;
        if (!At().Is(TokenKind::LeftParen)) return -1;
        ++pos_;
        std::vector<CompiledExpression::Child> arguments;
        while (!At().Is(TokenKind::RightParen)) {
            int32_t column = At().column;
            int argument = Expression(1);
            if (argument < 0) return -1;
            arguments.push_back({argument, column});
            if (At().Is(TokenKind::Comma)) {
                ++pos_;
            } else if (!At().Is(TokenKind::RightParen)) {
                return -1;
            }
        }
        ++pos_;
        int32_t count = static_cast<int32_t>(arguments.size());
        if (count < BuiltinMin(node.builtin) || count > BuiltinMax(node.builtin)) return -1;
        return AddWithChildren(node, arguments);
    }

    // Read by the call itself; only its extent is found here, the way the
    // call finds it: the bracket that closes the one after the name.
    int UserFunction(Node& node) {
        node.kind = Kind::UserFunction;
        node.pure = false;
        ++pos_;
        if (!At().Is(TokenKind::LeftParen)) return -1;
        for (int depth = 0;;) {
            ++pos_;
            if (At().Is(TokenKind::EndOfLine)) return -1;
            if (At().Is(TokenKind::LeftParen)) {
                ++depth;
            } else if (At().Is(TokenKind::RightParen) && depth-- == 0) {
                ++pos_;
                return Add(node);
            }
        }
    }

    int AddWithChildren(Node& node, const std::vector<CompiledExpression::Child>& children) {
        node.firstChild = static_cast<int32_t>(out_.children_.size());
        node.childCount = static_cast<int32_t>(children.size());
        out_.children_.insert(out_.children_.end(), children.begin(), children.end());
        return Add(node);
    }

    const TokenList& tokens_;
    int start_;
    int pos_;
    int depth_ = 0;
    CompiledExpression& out_;
    std::vector<int32_t> heights_;  // of each node's subtree
};

// One evaluation of a tree over the token list it was translated from.
class TreeRun {
public:
    TreeRun(EvalContext& context, const TokenList& tokens, int start, const CompiledExpression& expression)
        : context_(context), tokens_(tokens), start_(start), expression_(expression) {}

    int Evaluate(int index, Variant& out) {
        const Node& node = At(index);
        double number = 0.0;
        if (Shortcut(index, number)) {
            out.SetNumber(number);
            return 0;
        }
        switch (node.kind) {
        case Kind::Literal:
            out.CopyFrom(TokenOf(node).value);
            return 0;
        case Kind::Variable: return ReadVariable(node, out);
        case Kind::Builtin: return CallBuiltinNode(node, out);
        case Kind::UserFunction: {
            int pos = start_ + node.token;
            return context_.CallUserFunction(tokens_, pos, out);
        }
        case Kind::Macro: {
            int pos = start_ + node.token;
            return context_.ReadMacro(tokens_, pos, out);
        }
        case Kind::Unary:
            if (Evaluate(node.left, out)) return 1;
            ApplyUnary(node.op, out);
            return 0;
        case Kind::AndOr: {
            if (Evaluate(node.left, out)) return 1;
            // Decided by the left operand's integer value: `0.5 And x` is 0
            // and x is not evaluated.
            bool isAnd = node.op == Op::And;
            if ((out.AsInt() == 0) == isAnd) {
                out.SetInt(isAnd ? 0 : 1);
                return 0;
            }
            return ApplyRight(node, out);
        }
        case Kind::Binary:
            if (Evaluate(node.left, out)) return 1;
            return ApplyRight(node, out);
        }
        return 0;
    }

    // The numeric shortcut of a node: of an operator always, of a lone
    // literal or variable only where the caller wants a number rather than
    // a copy of the value. A node that misses kMaxMisses times in a row
    // stops trying.
    bool Shortcut(int index, double& value, bool leaves = false) {
        const Node& node = At(index);
        if ((node.kind < Kind::Unary && !leaves) || !node.pure || node.misses >= kMaxMisses) return false;
        bool found = index == expression_.root_ && !expression_.steps_.empty() ? RunSteps(value) : Number(index, value);
        if (found) {
            node.misses = 0;
            return true;
        }
        ++node.misses;
        return false;
    }

    // The value of a pure node when every value it meets is a number, with
    // the arithmetic of the value type; false, with nothing changed, when
    // it meets anything else (an error among them, left to the full path).
    bool Number(int index, double& value) {
        const Node& node = At(index);
        switch (node.kind) {
        case Kind::Literal:
            if (!node.numberLiteral) return false;
            value = node.number;
            return true;
        case Kind::Variable: {
            const Token& token = TokenOf(node);
            Variant* target = context_.variables.Find(token.value.AsString(), token.lookup);
            if (target == nullptr) return false;
            if (node.childCount > 0) return SubscriptedNumber(node, *target, value);
            if (!target->IsNumber()) return false;
            value = target->AsNumber();
            return true;
        }
        case Kind::Unary: {
            double operand = 0.0;
            if (!Number(node.left, operand)) return false;
            value = node.op == Op::Negate ? operand * -1.0 : NotNumber(operand);
            return true;
        }
        case Kind::AndOr: {
            double left = 0.0, right = 0.0;
            if (!Number(node.left, left)) return false;
            if (DecidedBy(node.op, left, value)) return true;
            if (!Number(node.right, right)) return false;
            value = Combined(node.op, left, right);
            return true;
        }
        case Kind::Binary: return NumberBinary(node, value);
        default: return false;
        }
    }

private:
    const Node& At(int index) const { return expression_.nodes_[static_cast<size_t>(index)]; }
    const Token& TokenOf(const Node& node) const { return tokens_.at(start_ + node.token); }
    const CompiledExpression::Child& Child(const Node& node, int32_t i) const {
        return expression_.children_[static_cast<size_t>(node.firstChild + i)];
    }

    // `out` holds the left operand's value.
    int ApplyRight(const Node& node, Variant& out) {
        Variant right;
        if (Evaluate(node.right, right)) return 1;
        ApplyBinary(node.op, out, right);
        return 0;
    }

    // Number() of the whole expression, by its steps.
    bool RunSteps(double& value) {
        using Code = CompiledExpression::NumberStep::Code;
        const std::vector<CompiledExpression::NumberStep>& steps = expression_.steps_;
        double stack[kMaxStepDepth];
        int top = -1;
        for (size_t i = 0; i < steps.size(); ++i) {
            const CompiledExpression::NumberStep& step = steps[i];
            switch (step.code) {
            case Code::Literal: stack[++top] = step.literal; break;
            case Code::Variable: {
                const Variant* target = context_.variables.Find(step.token->value.AsString(), step.token->lookup);
                if (target == nullptr || !target->IsNumber()) return false;
                stack[++top] = target->AsNumber();
                break;
            }
            case Code::Element:
                top -= step.count;
                if (!StepElement(step, &stack[top + 1], stack[top + 1])) return false;
                ++top;
                break;
            case Code::Negate: stack[top] *= -1.0; break;
            case Code::Not: stack[top] = NotNumber(stack[top]); break;
            case Code::Binary:
                --top;
                stack[top] = BinaryNumber(step.op, stack[top], stack[top + 1]);
                break;
            case Code::Decide:
                if (DecidedBy(step.op, stack[top], stack[top])) i = static_cast<size_t>(step.count) - 1;
                break;
            case Code::Combine:
                --top;
                stack[top] = Combined(step.op, stack[top], stack[top + 1]);
                break;
            }
        }
        value = stack[0];
        return true;
    }

    // The element `subscripts` address, when it holds a number.
    [[gnu::noinline]] bool StepElement(const CompiledExpression::NumberStep& step, const double* subscripts,
                                       double& value) {
        Variant* array = context_.variables.Find(step.token->value.AsString(), step.token->lookup);
        if (array == nullptr) return false;
        SubscriptList list;
        for (int32_t i = 0; i < step.count; ++i) list.Push(TruncateToInt32(subscripts[i]));
        return ElementNumber(*array, list, value);
    }

    // Kept apart from Number(), whose frame stays small without the list.
    [[gnu::noinline]] bool SubscriptedNumber(const Node& node, Variant& array, double& value) {
        if (!array.IsArray()) return false;
        SubscriptList subscripts;
        for (int32_t i = 0; i < node.childCount; ++i) {
            double subscript = 0.0;
            if (!Number(Child(node, i).node, subscript)) return false;
            subscripts.Push(TruncateToInt32(subscript));
        }
        return ElementNumber(array, subscripts, value);
    }

    bool NumberBinary(const Node& node, double& value) {
        // `==` compares texts and `&` joins them: no numeric shortcut.
        if (node.op == Op::DoubleEqual || node.op == Op::Concat) return false;
        double left = 0.0, right = 0.0;
        if (!Number(node.left, left) || !Number(node.right, right)) return false;
        value = BinaryNumber(node.op, left, right);
        return true;
    }

    int ReadVariable(const Node& node, Variant& out) {
        const Token& token = TokenOf(node);
        Variant* target = context_.variables.Find(token.value.AsString(), token.lookup);
        if (target == nullptr) return ReportError(context_, Msg::UndeclaredVariable, token.column);
        if (target->IsArray()) {
            if (node.childCount > 0 && ResolveElement(node, target)) return 1;
            out.CopyFrom(*target);
            return 0;
        }
        out.CopyFrom(*target);
        if (node.childCount > 0)
            return ReportError(context_, Msg::SubscriptOnNonArray, tokens_.at(start_ + node.token + 1).column);
        return 0;
    }

    // The subscripts left to right, then the element; the subscripts may
    // have changed the array, so it is addressed only after them.
    int ResolveElement(const Node& node, Variant*& target) {
        SubscriptList subscripts;
        int32_t lastColumn = 0;
        for (int32_t i = 0; i < node.childCount; ++i) {
            const CompiledExpression::Child& child = Child(node, i);
            lastColumn = child.column;
            const Node& subscript = At(child.node);
            double number = 0.0;
            if (subscript.pure && Number(child.node, number)) {
                subscripts.Push(TruncateToInt32(number));
                continue;
            }
            Variant value;
            if (Evaluate(child.node, value)) return 1;
            subscripts.Push(value.AsInt());
        }
        Variant* element = target->Element(subscripts);
        if (element == nullptr) return ReportError(context_, Msg::SubscriptRange, lastColumn);
        target = element;
        return 0;
    }

    int CallBuiltinNode(const Node& node, Variant& out) {
        ArgList args;
        for (int32_t i = 0; i < node.childCount; ++i) {
            if (Evaluate(Child(node, i).node, args.AppendNew())) return 1;
        }
        return context_.CallBuiltin(node.builtin, args, out);
    }

    EvalContext& context_;
    const TokenList& tokens_;
    int start_;
    const CompiledExpression& expression_;
};

CompiledExpressionPtr CompiledExpression::Translate(const TokenList& tokens, int pos) {
    auto expression = std::make_unique<CompiledExpression>();
    if (!ExpressionTranslator(tokens, pos, *expression).Run()) return nullptr;
    return CompiledExpressionPtr(expression.release());
}

int CompiledExpression::Evaluate(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) const {
    if (TreeRun(context, tokens, pos, *this).Evaluate(root_, out)) return 1;
    pos += length_;
    return 0;
}

int CompiledExpression::EvaluateCondition(EvalContext& context, const TokenList& tokens, int& pos, bool& out) const {
    TreeRun run(context, tokens, pos, *this);
    double number = 0.0;
    if (run.Shortcut(root_, number, true)) {
        out = number != 0.0;
    } else {
        Variant value;
        if (run.Evaluate(root_, value)) return 1;
        out = value.IsTrue();
    }
    pos += length_;
    return 0;
}

bool CompiledExpression::TryNumber(EvalContext& context, const TokenList& tokens, int& pos, double& out) const {
    // A number stored from a lone variable loses only the cached text of
    // its value, which is made again the same when asked for.
    if (!TreeRun(context, tokens, pos, *this).Shortcut(root_, out, true)) return false;
    pos += length_;
    return true;
}

int CompiledExpression::AppendedParts(EvalContext& context, const TokenList& tokens, int& pos, const Variant* target,
                                      InlineStack<Variant, 4>& parts, bool& applies) const {
    applies = false;
    if (appendParts_.empty()) return 0;
    const Token& token = tokens.at(pos + nodes_[static_cast<size_t>(appendFirst_)].token);
    if (context.variables.Find(token.value.AsString(), token.lookup) != target) return 0;
    applies = true;
    TreeRun run(context, tokens, pos, *this);
    for (int32_t part : appendParts_) {
        if (run.Evaluate(part, parts.emplace_back())) return 1;
    }
    pos += length_;
    return 0;
}

const CompiledExpression* TranslatedExpression(EvalContext& context, const TokenList& tokens, int pos) {
    if (!context.translateExpressions || !tokens.kept() || pos < 0 || pos >= tokens.count()) return nullptr;
    CompiledSlot& slot = tokens.at(pos).compiled;
    if (!slot.tried || slot.listEnd != tokens.EndPointer()) {
        slot.expression = CompiledExpression::Translate(tokens, pos);
        slot.listEnd = tokens.EndPointer();
        slot.tried = true;
    }
    return slot.expression.get();
}

}  // namespace kestro
