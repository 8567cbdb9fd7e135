// If / ElseIf / Else / EndIf and Select / Case / EndSelect. Targets are found
// by scanning the following lines each time the head line runs.
#include "core/ErrorReporter.h"
#include "core/Evaluator.h"
#include "engine/BlockStatements.h"
#include "engine/Engine.h"
#include "engine/ExecuteStatement.h"
#include "engine/LineTokens.h"

namespace kestro {

namespace {

bool StartsWith(const TokenList& tokens, Keyword keyword) { return tokens.at(0).IsKeyword(keyword); }

// The rest of a single-line If from `pos`, as a statement of its own.
int ExecuteAfterThen(Engine& engine, const TokenList& tokens, int pos, int32_t& nextLine) {
    TokenList rest;
    rest.Borrow(tokens, pos, tokens.count() - pos, tokens.at(tokens.count()).column);
    return ExecuteStatement(engine, rest, nextLine);
}

// The scan of an If block for its branch and its EndIf.
class IfScan {
public:
    IfScan(Engine& engine, int32_t firstLine, bool taken)
        : engine_(engine), taken_(taken), jumpTarget_(taken ? firstLine : 0) {}

    int Run(int32_t firstLine);
    int32_t jumpTarget() const { return jumpTarget_; }
    int32_t endIfLine() const { return endIfLine_; }

private:
    int OnElseIf(int32_t line);
    int OnElse(int32_t line);

    Engine& engine_;
    TokenList scratch_;
    const TokenList* line_ = nullptr;  // the tokens of the line scanned
    bool taken_;
    int32_t jumpTarget_;
    int32_t endIfLine_ = 0;
    int32_t depth_ = 0;
    bool elseSeen_ = false;
};

int IfScan::Run(int32_t firstLine) {
    for (int32_t line = firstLine;; ++line) {
        if (!engine_.lines.LineText(line)) break;
        engine_.currentLine = line;
        line_ = LineTokens(engine_, line, scratch_);
        if (!line_) return 1;
        if (StartsWith(*line_, Keyword::If)) {
            if (EndsWithThen(*line_)) ++depth_;
        } else if (StartsWith(*line_, Keyword::EndIf)) {
            if (depth_ > 0) {
                --depth_;
                continue;
            }
            endIfLine_ = line;
            if (!taken_ && !elseSeen_) jumpTarget_ = line;
            return 0;
        } else if (depth_ == 0 && StartsWith(*line_, Keyword::ElseIf)) {
            if (OnElseIf(line)) return 1;
        } else if (depth_ == 0 && StartsWith(*line_, Keyword::Else)) {
            if (OnElse(line)) return 1;
        }
    }
    // Only an If after the Then of a single-line If escapes the pre-scan.
    return ReportError(engine_, Msg::IfWithoutEndIf, -1);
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

// The scan of a Select block: the first true Case and the EndSelect.
int ScanSelect(Engine& engine, int32_t selectLine, BlockFrame& frame, int32_t& jumpTarget) {
    TokenList scratch;
    bool caseSeen = false, matched = false;
    int32_t depth = 0;
    for (int32_t line = selectLine + 1;; ++line) {
        if (!engine.lines.LineText(line)) break;
        engine.currentLine = line;
        const TokenList* kept = LineTokens(engine, line, scratch);
        if (!kept) return 1;
        const TokenList& tokens = *kept;
        if (StartsWith(tokens, Keyword::Select)) {
            ++depth;
        } else if (StartsWith(tokens, Keyword::EndSelect)) {
            if (depth-- > 0) continue;
            frame.endSelectLine = line;
            engine.currentLine = selectLine;
            if (!caseSeen) return ReportError(engine, Msg::SelectWithoutEnd, -1);
            if (!matched) jumpTarget = line;
            return 0;
        } else if (depth == 0 && !matched && StartsWith(tokens, Keyword::Case)) {
            caseSeen = true;
            int pos = 1;
            if (tokens.at(pos).IsKeyword(Keyword::Else)) {
                matched = true;
                ++pos;
            } else if (EvaluateCondition(engine, tokens, pos, matched)) {
                return 1;
            }
            if (ExpectEndOfLine(engine, tokens, pos)) return 1;
            if (matched) jumpTarget = line + 1;
        }
    }
    engine.currentLine = selectLine;
    return ReportError(engine, Msg::SelectWithoutEnd, -1);
}

}  // namespace

bool EndsWithThen(const TokenList& tokens) {
    int last = tokens.count() - 2;  // the token before EndOfLine
    return last >= 0 && tokens.at(last).IsKeyword(Keyword::Then);
}

int ExecuteIf(Engine& engine, const TokenList& tokens, int& pos, int32_t& nextLine) {
    ++pos;
    bool condition = false;
    if (EvaluateCondition(engine, tokens, pos, condition)) return 1;
    if (!tokens.at(pos).IsKeyword(Keyword::Then))
        return ReportError(engine, Msg::IfWithoutThen, tokens.at(pos).column);
    ++pos;
    if (!tokens.at(pos).Is(TokenKind::EndOfLine)) {
        if (!condition) return 0;
        return ExecuteAfterThen(engine, tokens, pos, nextLine);
    }
    int32_t ifLine = nextLine - 1;
    IfScan scan(engine, nextLine, condition);
    if (scan.Run(nextLine)) return 1;
    BlockFrame frame;
    frame.ifLine = ifLine;
    frame.endIfLine = scan.endIfLine();
    engine.ifStack.Push(frame);
    nextLine = scan.jumpTarget();
    return 0;
}

int ExecuteElse(Engine& engine, const TokenList&, int&, int32_t& nextLine) {
    nextLine = engine.TopIf().endIfLine;
    return 0;
}

int ExecuteEndIf(Engine& engine, const TokenList& tokens, int& pos, int32_t&) {
    if (ExpectEndOfLine(engine, tokens, pos + 1)) return 1;
    if (engine.ifStack.Count() > engine.ifBase) engine.ifStack.Pop();
    return 0;
}

int ExecuteSelect(Engine& engine, const TokenList& tokens, int& pos, int32_t& nextLine) {
    if (ExpectEndOfLine(engine, tokens, pos + 1)) return 1;
    BlockFrame frame;
    frame.selectLine = nextLine - 1;
    int32_t jumpTarget = 0;
    if (ScanSelect(engine, frame.selectLine, frame, jumpTarget)) return 1;
    engine.selectStack.Push(frame);
    nextLine = jumpTarget;
    return 0;
}

int ExecuteCase(Engine& engine, const TokenList&, int&, int32_t& nextLine) {
    nextLine = engine.TopSelect().endSelectLine;
    return 0;
}

int ExecuteEndSelect(Engine& engine, const TokenList& tokens, int& pos, int32_t&) {
    if (ExpectEndOfLine(engine, tokens, pos + 1)) return 1;
    if (engine.selectStack.Count() > engine.selectBase) engine.selectStack.Pop();
    return 0;
}

}  // namespace kestro
