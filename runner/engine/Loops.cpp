// While/Wend, Do/Until, For/Next, ExitLoop and ContinueLoop. A loop's head
// scans for its closing line; its frame on the loop stack remembers both.
#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "engine/BlockStatements.h"
#include "engine/Engine.h"
#include "engine/ExecuteStatement.h"

namespace kestro {

namespace {

// The line that closes the loop headed at `headLine`, counting nested loops
// of the same kind; 0 when the script ends first.
int32_t ScanForLoopEnd(Engine& engine, int32_t headLine, StatementKind head, StatementKind closer) {
    int32_t depth = 0;
    for (int32_t line = headLine + 1;; ++line) {
        if (!engine.lines.LineText(line)) return 0;
        // Every line was lexed once by the pre-scan, so this cannot fail.
        const Statement* statement = CompileLine(engine, line);
        if (!statement) return 0;
        if (statement->kind == head) {
            ++depth;
        } else if (statement->kind == closer) {
            if (depth == 0) return line;
            --depth;
        }
    }
}

// The loop's closing line, found by the head's first run and kept. A head
// after the Then of a single-line If is not checked by the pre-scan;
// without its closing line it would send the run back to line 1.
int FindLoopEnd(Engine& engine, Statement& head, int32_t headLine, StatementKind closer, Msg missing,
                int32_t& loopEnd) {
    if (head.blockEnd == 0) head.blockEnd = ScanForLoopEnd(engine, headLine, head.kind, closer);
    loopEnd = head.blockEnd;
    if (loopEnd == 0) return ReportError(engine, missing, -1);
    return 0;
}

int NoLoopRunning(Engine& engine) { return ReportError(engine, Msg::LoopControlOutsideLoop, -1); }

// Drops the frames of If and Select blocks that lie inside `loop`.
void DiscardInnerBlocks(Engine& engine, const BlockFrame& loop) {
    auto inside = [&](int32_t line) { return line > loop.loopStart && line < loop.loopEnd; };
    while (engine.ifStack.Count() > engine.frame.ifBase && inside(engine.ifStack.Top().ifLine))
        engine.ifStack.Pop();
    while (engine.selectStack.Count() > engine.frame.selectBase && inside(engine.selectStack.Top().selectLine))
        engine.selectStack.Pop();
}

bool HeadIsRunning(const Engine& engine, int32_t headLine) {
    return engine.LoopsRunning() && engine.TopLoop().loopStart == headLine;
}

// A step of 0 counts as ascending.
bool ForContinues(const Variant& value, const BlockFrame& frame) {
    if (value.IsNumber() && frame.forLimit.IsNumber() && frame.forStep.IsNumber()) {
        // The comparisons below, for plain numbers.
        double v = value.AsNumber(), limit = frame.forLimit.AsNumber(), step = frame.forStep.AsNumber();
        if (v == limit) return true;
        return step > 0.0 || step == 0.0 ? v < limit : v > limit;
    }
    static const Variant kZero;
    bool ascending = frame.forStep.GreaterThan(kZero) || frame.forStep.EqualsNoCase(kZero);
    if (value.EqualsNoCase(frame.forLimit)) return true;
    return ascending ? value.LessThan(frame.forLimit) : value.GreaterThan(frame.forLimit);
}

void ForTest(Engine& engine, const Variant& value, const BlockFrame& frame, int32_t& nextLine) {
    if (ForContinues(value, frame)) {
        engine.loopStack.Push(frame);
        nextLine = frame.loopStart + 1;
    } else {
        nextLine = frame.loopEnd + 1;
    }
}

// `= start To limit [Step step]` of a For line run for the first time.
int ReadForHead(Engine& engine, const TokenList& tokens, int& pos, const VariableName& name, BlockFrame& frame) {
    if (!tokens.at(pos).Is(TokenKind::Equal)) return ReportError(engine, Msg::BadFor, tokens.at(pos).column);
    ++pos;
    Variant start;
    if (EvaluateExpression(engine, tokens, pos, start)) return 1;
    // Looked up again: the expression may have called functions.
    engine.variables.Find(name, ScopeMode::Any)->CopyFrom(start);
    if (!tokens.at(pos).IsKeyword(Keyword::To)) return ReportError(engine, Msg::BadFor, tokens.at(pos).column);
    ++pos;
    if (EvaluateExpression(engine, tokens, pos, frame.forLimit)) return 1;
    if (tokens.at(pos).IsKeyword(Keyword::Step)) {
        ++pos;
        if (EvaluateExpression(engine, tokens, pos, frame.forStep)) return 1;
    } else {
        frame.forStep.SetInt(1);
    }
    return ExpectEndOfLine(engine, tokens, pos);
}

}  // namespace

int ExecuteWhile(Engine& engine, Statement& statement, int32_t& nextLine) {
    const TokenList& tokens = statement.tokens;
    int pos = 1;
    bool condition = false;
    if (EvaluateCondition(engine, tokens, pos, condition)) return 1;
    if (ExpectEndOfLine(engine, tokens, pos)) return 1;
    int32_t loopStart = nextLine - 1;
    int32_t loopEnd = 0;
    if (FindLoopEnd(engine, statement, loopStart, StatementKind::Wend, Msg::WhileWithoutWend, loopEnd)) return 1;
    if (condition) {
        nextLine = loopStart + 1;
        if (!HeadIsRunning(engine, loopStart)) {
            BlockFrame frame;
            frame.loopStart = loopStart;
            frame.loopEnd = loopEnd;
            engine.loopStack.Push(frame);
        }
        return 0;
    }
    nextLine = loopEnd + 1;
    if (engine.LoopsRunning() && engine.TopLoop().loopEnd == loopEnd) engine.loopStack.Pop();
    return 0;
}

int ExecuteLoopEnd(Engine& engine, Statement& statement, int32_t& nextLine) {
    if (ExpectEndOfLine(engine, statement.tokens, 1)) return 1;
    // Inside a function the caller's loops are out of reach; in the main
    // flow no running loop means line 0, the end of the run.
    if (engine.InFunction() && !engine.LoopsRunning()) return NoLoopRunning(engine);
    nextLine = engine.TopLoop().loopStart;
    return 0;
}

int ExecuteDo(Engine& engine, Statement& statement, int32_t& nextLine) {
    if (ExpectEndOfLine(engine, statement.tokens, 1)) return 1;
    BlockFrame frame;
    frame.loopStart = nextLine - 1;
    if (FindLoopEnd(engine, statement, frame.loopStart, StatementKind::Until, Msg::DoWithoutUntil, frame.loopEnd))
        return 1;
    engine.loopStack.Push(frame);
    nextLine = frame.loopStart + 1;
    return 0;
}

int ExecuteUntil(Engine& engine, Statement& statement, int32_t& nextLine) {
    const TokenList& tokens = statement.tokens;
    int pos = 1;
    bool condition = false;
    if (EvaluateCondition(engine, tokens, pos, condition)) return 1;
    if (ExpectEndOfLine(engine, tokens, pos)) return 1;
    // Without a running Do the jump would restart the script at line 1.
    if (!engine.LoopsRunning()) return ReportError(engine, Msg::UntilWithoutDo, -1);
    if (condition) {
        engine.loopStack.Pop();
    } else {
        nextLine = engine.TopLoop().loopStart + 1;
    }
    return 0;
}

int ExecuteFor(Engine& engine, Statement& statement, int32_t& nextLine) {
    const TokenList& tokens = statement.tokens;
    int32_t forLine = nextLine - 1;
    int pos = 1;
    const Token& variableToken = tokens.at(pos);
    if (!variableToken.Is(TokenKind::Variable)) return ReportError(engine, Msg::BadFor, variableToken.column);
    VariableRef& ref = statement.variable;
    Variant* variable = engine.variables.Find(ref.name, ref.lookup);
    if (variable == nullptr) {
        if (!engine.variables.Assign(ref.name, Variant(), ScopeMode::Any))
            return ReportError(engine, Msg::TooManyVariables, -1);
        variable = engine.variables.Find(ref.name, ScopeMode::Any);
    }
    ++pos;
    if (HeadIsRunning(engine, forLine)) {
        // Next brought execution back: step and test; nothing else is read.
        // The frame stays while the loop goes on.
        const BlockFrame& frame = engine.TopLoop();
        variable->Add(frame.forStep);
        if (ForContinues(*variable, frame)) {
            nextLine = frame.loopStart + 1;
        } else {
            nextLine = frame.loopEnd + 1;
            engine.loopStack.Pop();
        }
        return 0;
    }
    BlockFrame frame;
    if (ReadForHead(engine, tokens, pos, ref.name, frame)) return 1;
    frame.loopStart = forLine;
    if (FindLoopEnd(engine, statement, forLine, StatementKind::Next, Msg::ForWithoutNext, frame.loopEnd)) return 1;
    ForTest(engine, *engine.variables.Find(ref.name, ScopeMode::Any), frame, nextLine);
    return 0;
}

int ExecuteExitLoop(Engine& engine, Statement& statement, int32_t& nextLine) {
    const TokenList& tokens = statement.tokens;
    int pos = 1;
    int32_t levels = 1;
    if (!tokens.at(pos).Is(TokenKind::EndOfLine)) {
        Variant count;
        if (EvaluateExpression(engine, tokens, pos, count)) return 1;
        if (ExpectEndOfLine(engine, tokens, pos)) return 1;
        levels = count.AsInt();
    }
    // 0 leaves every running loop; a negative count leaves none.
    for (int32_t left = 0; levels == 0 || left < levels; ++left) {
        if (!engine.LoopsRunning()) return levels != 0 ? NoLoopRunning(engine) : 0;
        BlockFrame loop = engine.TopLoop();
        nextLine = loop.loopEnd + 1;
        DiscardInnerBlocks(engine, loop);
        engine.loopStack.Pop();
    }
    return 0;
}

int ExecuteContinueLoop(Engine& engine, Statement& statement, int32_t& nextLine) {
    if (ExpectEndOfLine(engine, statement.tokens, 1)) return 1;
    if (!engine.LoopsRunning()) return NoLoopRunning(engine);
    const BlockFrame& loop = engine.TopLoop();
    nextLine = loop.loopEnd;
    DiscardInnerBlocks(engine, loop);
    return 0;
}

}  // namespace kestro
