// If / ElseIf / Else / EndIf and Select / Case / EndSelect. The first run of
// a block's head scans the following lines for its branches and its end,
// which the head's statement keeps; later runs visit only those lines.
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "engine/BlockStatements.h"
#include "engine/Engine.h"
#include "engine/ExecuteStatement.h"

namespace kestro {

namespace {

// The scan of an If block for its branch and its EndIf.
class IfScan {
public:
    IfScan(Engine& engine, int32_t firstLine, bool taken)
        : engine_(engine), taken_(taken), jumpTarget_(taken ? firstLine : 0) {}

    // Walks every line up to the EndIf; `head` learns the block's branch
    // lines and EndIf.
    int Run(int32_t firstLine, Statement& head);
    // Visits only the branch lines and the EndIf of a block walked before.
    int Replay(const Statement& head);
    int32_t jumpTarget() const { return jumpTarget_; }
    int32_t endIfLine() const { return endIfLine_; }

private:
    int OnElseIf(int32_t line);
    int OnElse(int32_t line);

    Engine& engine_;
    const TokenList* line_ = nullptr;  // the tokens of the line scanned
    bool taken_;
    int32_t jumpTarget_;
    int32_t endIfLine_ = 0;
    int32_t depth_ = 0;
    bool elseSeen_ = false;
};

int IfScan::Run(int32_t firstLine, Statement& head) {
    std::vector<int32_t> branches;
    for (int32_t line = firstLine;; ++line) {
        if (!engine_.lines.LineText(line)) break;
        engine_.frame.currentLine = line;
        const Statement* statement = CompileLine(engine_, line);
        if (!statement) return 1;
        line_ = &statement->tokens;
        if (statement->kind == StatementKind::If) {
            if (EndsWithThen(*line_)) ++depth_;
        } else if (statement->kind == StatementKind::EndIf) {
            if (depth_ > 0) {
                --depth_;
                continue;
            }
            endIfLine_ = line;
            if (!taken_ && !elseSeen_) jumpTarget_ = line;
            head.branches = std::move(branches);
            head.blockEnd = line;
            return 0;
        } else if (depth_ == 0 && statement->kind == StatementKind::ElseIf) {
            branches.push_back(line);
            if (OnElseIf(line)) return 1;
        } else if (depth_ == 0 && statement->kind == StatementKind::Else) {
            branches.push_back(line);
            if (OnElse(line)) return 1;
        }
    }
    // Only an If after the Then of a single-line If escapes the pre-scan.
    return ReportError(engine_, Msg::IfWithoutEndIf, -1);
}

// The other lines of the block can neither act nor fail here, so the
// branches are met, evaluated and reported on as in a full walk.
int IfScan::Replay(const Statement& head) {
    for (int32_t line : head.branches) {
        engine_.frame.currentLine = line;
        const Statement* statement = CompileLine(engine_, line);
        if (!statement) return 1;
        line_ = &statement->tokens;
        if (statement->kind == StatementKind::ElseIf ? OnElseIf(line) : OnElse(line)) return 1;
    }
    engine_.frame.currentLine = head.blockEnd;
    endIfLine_ = head.blockEnd;
    if (!taken_ && !elseSeen_) jumpTarget_ = head.blockEnd;
    return 0;
}

// Conditions are evaluated in order, and none after the first true one.
int IfScan::OnElseIf(int32_t line) {
    if (elseSeen_) return ReportError(engine_, Msg::TooManyElse, -1);
    if (taken_) return 0;
    int pos = 1;
    if (EvaluateCondition(engine_, *line_, pos, taken_)) return 1;
    if (!line_->at(pos).IsKeyword(Keyword::Then))
        return ReportError(engine_, Msg::IfWithoutThen, line_->at(pos).column);
    if (taken_) jumpTarget_ = line + 1;
    return 0;
}

int IfScan::OnElse(int32_t line) {
    if (elseSeen_) return ReportError(engine_, Msg::TooManyElse, -1);
    elseSeen_ = true;
    if (ExpectEndOfLine(engine_, *line_, 1)) return 1;
    if (!taken_) jumpTarget_ = line + 1;
    return 0;
}

// One Case line of a Select block: 1 after an error, else 0 with `matched`
// telling whether the block goes on after it.
int TestCase(Engine& engine, int32_t line, bool& matched, int32_t& jumpTarget) {
    engine.frame.currentLine = line;
    const Statement* statement = CompileLine(engine, line);
    if (!statement) return 1;
    const TokenList& tokens = statement->tokens;
    int pos = 1;
    if (tokens.at(pos).IsKeyword(Keyword::Else)) {
        matched = true;
        ++pos;
    } else if (EvaluateCondition(engine, tokens, pos, matched)) {
        return 1;
    }
    if (ExpectEndOfLine(engine, tokens, pos)) return 1;
    if (matched) jumpTarget = line + 1;
    return 0;
}

// The end of a Select scan at its EndSelect.
int EndSelectScan(Engine& engine, int32_t selectLine, int32_t endLine, bool caseSeen, bool matched,
                  BlockFrame& frame, int32_t& jumpTarget) {
    frame.endSelectLine = endLine;
    engine.frame.currentLine = selectLine;
    if (!caseSeen) return ReportError(engine, Msg::SelectWithoutEnd, -1);
    if (!matched) jumpTarget = endLine;
    return 0;
}

// The scan of a Select block: the first true Case and the EndSelect. A
// block scanned before visits only its Case lines (the others can neither
// act nor fail here); the first walk learns them into `head`.
int ScanSelect(Engine& engine, int32_t selectLine, Statement& head, BlockFrame& frame, int32_t& jumpTarget) {
    bool matched = false;
    if (head.blockEnd != 0) {
        for (int32_t line : head.branches) {
            if (matched) break;
            if (TestCase(engine, line, matched, jumpTarget)) return 1;
        }
        return EndSelectScan(engine, selectLine, head.blockEnd, !head.branches.empty(), matched, frame, jumpTarget);
    }
    std::vector<int32_t> branches;
    int32_t depth = 0;
    for (int32_t line = selectLine + 1;; ++line) {
        if (!engine.lines.LineText(line)) break;
        engine.frame.currentLine = line;
        const Statement* statement = CompileLine(engine, line);
        if (!statement) return 1;
        if (statement->kind == StatementKind::Select) {
            ++depth;
        } else if (statement->kind == StatementKind::EndSelect) {
            if (depth-- > 0) continue;
            if (EndSelectScan(engine, selectLine, line, !branches.empty(), matched, frame, jumpTarget)) return 1;
            head.branches = std::move(branches);
            head.blockEnd = line;
            return 0;
        } else if (depth == 0 && statement->kind == StatementKind::Case) {
            branches.push_back(line);
            if (!matched && TestCase(engine, line, matched, jumpTarget)) return 1;
        }
    }
    engine.frame.currentLine = selectLine;
    return ReportError(engine, Msg::SelectWithoutEnd, -1);
}

}  // namespace

bool EndsWithThen(const TokenList& tokens) {
    int last = tokens.count() - 2;  // the token before EndOfLine
    return last >= 0 && tokens.at(last).IsKeyword(Keyword::Then);
}

int ExecuteIf(Engine& engine, Statement& statement, int32_t& nextLine) {
    const TokenList& tokens = statement.tokens;
    int pos = 1;
    bool condition = false;
    if (EvaluateCondition(engine, tokens, pos, condition)) return 1;
    if (!tokens.at(pos).IsKeyword(Keyword::Then))
        return ReportError(engine, Msg::IfWithoutThen, tokens.at(pos).column);
    ++pos;
    if (!tokens.at(pos).Is(TokenKind::EndOfLine)) {
        if (!condition) return 0;
        // The rest of a single-line If, as a statement of its own.
        return ExecuteStatement(engine, statement.ThenPart(pos), nextLine);
    }
    int32_t ifLine = nextLine - 1;
    IfScan scan(engine, nextLine, condition);
    if (statement.blockEnd != 0 ? scan.Replay(statement) : scan.Run(nextLine, statement)) return 1;
    BlockFrame frame;
    frame.ifLine = ifLine;
    frame.endIfLine = scan.endIfLine();
    engine.ifStack.Push(frame);
    nextLine = scan.jumpTarget();
    return 0;
}

int ExecuteElse(Engine& engine, Statement&, int32_t& nextLine) {
    nextLine = engine.TopIf().endIfLine;
    return 0;
}

int ExecuteEndIf(Engine& engine, Statement& statement, int32_t&) {
    if (ExpectEndOfLine(engine, statement.tokens, 1)) return 1;
    if (engine.ifStack.Count() > engine.frame.ifBase) engine.ifStack.Pop();
    return 0;
}

int ExecuteSelect(Engine& engine, Statement& statement, int32_t& nextLine) {
    if (ExpectEndOfLine(engine, statement.tokens, 1)) return 1;
    BlockFrame frame;
    frame.selectLine = nextLine - 1;
    int32_t jumpTarget = 0;
    if (ScanSelect(engine, frame.selectLine, statement, frame, jumpTarget)) return 1;
    engine.selectStack.Push(frame);
    nextLine = jumpTarget;
    return 0;
}

int ExecuteCase(Engine& engine, Statement&, int32_t& nextLine) {
    nextLine = engine.TopSelect().endSelectLine;
    return 0;
}

int ExecuteEndSelect(Engine& engine, Statement& statement, int32_t&) {
    if (ExpectEndOfLine(engine, statement.tokens, 1)) return 1;
    if (engine.selectStack.Count() > engine.frame.selectBase) engine.selectStack.Pop();
    return 0;
}

}  // namespace kestro
