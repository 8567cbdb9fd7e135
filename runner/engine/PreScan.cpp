/*
 * Checks scripts before they run, in two full passes over the lines, each setting
 * frame.currentLine so that an error is reported against the line being read. BlockCheck keeps a
 * count of open blocks per kind and a stack of their nesting. It requires closers to match the
 * innermost block, Else, Case and loop controls to have an enclosing block of their kind, Func
 * lines not to nest, and no block to cross a Func or EndFunc line. ScanFunctions parses each Func
 * line into a FunctionEntry, pairs it with the next EndFunc line and appends it to
 * engine.functions.
 */
#include "engine/PreScan.h"

#include <array>
#include <vector>

#include "core/ErrorReporter.h"
#include "core/Lexer.h"
#include "core/VariableTable.h"
#include "engine/BlockStatements.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

// The values index both open_ and kNotClosed, so all three must keep the same order.
enum class Block { Do, While, For, Select, If };  // the order of the all-closed check

constexpr Msg kNotClosed[] = {Msg::DoWithoutUntil, Msg::WhileWithoutWend, Msg::ForWithoutNext,
                              Msg::SelectWithoutEnd, Msg::IfWithoutEndIf};

// Returning false lets callers write `return Fail(...)` and `ok || Fail(...)`.
bool Fail(Engine& engine, Msg message, int32_t column = -1) {
    ReportError(engine, message, column);
    return false;
}

class BlockCheck {
public:
    explicit BlockCheck(Engine& engine) : engine_(engine) {}
    bool Run();

private:
    bool CheckLine(const TokenList& tokens);
    void Open(Block kind) {
        ++open_[static_cast<size_t>(kind)];
        nesting_.push_back(kind);
    }
    bool IsOpen(Block kind) const { return open_[static_cast<size_t>(kind)] > 0; }
    bool Close(Block kind, Msg unmatched);
    bool AllClosed();
    bool FuncLine(int32_t change);

    Engine& engine_;
    // Counts of open blocks per Block kind; they always equal the entries of each kind in
    // nesting_.
    std::array<int32_t, 5> open_{};
    std::vector<Block> nesting_;  // innermost last
    // 1 inside a Func body, 0 outside; any other value is reported at once.
    int32_t funcDepth_ = 0;
};

bool BlockCheck::Run() {
    TokenList tokens;
    for (int32_t line = 1; line <= engine_.lines.Count(); ++line) {
        engine_.frame.currentLine = line;
        // A non-zero return from Tokenize means the error has already been reported.
        if (Tokenize(engine_, *engine_.lines.LineText(line), tokens)) return false;
        // Only lines starting with a keyword can open, close or need a block.
        if (tokens.at(0).Is(TokenKind::Keyword) && !CheckLine(tokens)) return false;
    }
    if (!AllClosed()) return false;
    return funcDepth_ == 0 || Fail(engine_, Msg::FuncWithoutEndFunc);
}

// The search starts after the If keyword and accepts Then at any position.
bool HasThen(const TokenList& tokens) {
    for (int i = 1; i < tokens.count(); ++i)
        if (tokens.at(i).IsKeyword(Keyword::Then)) return true;
    return false;
}

bool BlockCheck::CheckLine(const TokenList& tokens) {
    switch (static_cast<Keyword>(tokens.at(0).value.AsInt())) {
    case Keyword::If:
        if (!HasThen(tokens)) return Fail(engine_, Msg::IfWithoutThen);
        // A single-line If, where a statement follows Then, opens no block and needs no EndIf.
        if (EndsWithThen(tokens)) Open(Block::If);
        return true;
    case Keyword::While: Open(Block::While); return true;
    case Keyword::For: Open(Block::For); return true;
    case Keyword::Do: Open(Block::Do); return true;
    case Keyword::Select: Open(Block::Select); return true;
    case Keyword::Else:
    // Any open If suffices, even one not innermost: an Else directly inside a While that sits
    // inside an If passes.
    case Keyword::ElseIf: return IsOpen(Block::If) || Fail(engine_, Msg::ElseWithoutIf);
    case Keyword::Case: return IsOpen(Block::Select) || Fail(engine_, Msg::CaseWithoutSelect);
    case Keyword::ExitLoop:
    case Keyword::ContinueLoop:
        // The loop need not be innermost, so ExitLoop inside an If within a For passes.
        return IsOpen(Block::While) || IsOpen(Block::For) || IsOpen(Block::Do) ||
               Fail(engine_, Msg::LoopControlOutsideLoop);
    case Keyword::EndIf: return Close(Block::If, Msg::EndIfWithoutIf);
    case Keyword::Wend: return Close(Block::While, Msg::WendWithoutWhile);
    case Keyword::Next: return Close(Block::For, Msg::NextWithoutFor);
    case Keyword::Until: return Close(Block::Do, Msg::UntilWithoutDo);
    case Keyword::EndSelect: return Close(Block::Select, Msg::EndSelectWithoutSelect);
    case Keyword::Func: return FuncLine(+1);
    case Keyword::EndFunc: return FuncLine(-1);
    default: return true;
    }
}

// Blocks close innermost first.
bool BlockCheck::Close(Block kind, Msg unmatched) {
    // For While, If, Wend: the If is innermost, so Wend reports WendWithoutWhile.
    if (nesting_.empty() || nesting_.back() != kind) return Fail(engine_, unmatched);
    nesting_.pop_back();
    --open_[static_cast<size_t>(kind)];
    return true;
}

// No block may span a Func or EndFunc line, nor the end of the script.
bool BlockCheck::AllClosed() {
    for (size_t kind = 0; kind < open_.size(); ++kind)
        if (open_[kind] > 0) return Fail(engine_, kNotClosed[kind]);
    return true;
}

bool BlockCheck::FuncLine(int32_t change) {
    funcDepth_ += change;
    // A second Func before EndFunc makes the depth 2, and an EndFunc with no Func makes it -1;
    // both fail. Afterwards no block may still be open on either side of the Func or EndFunc line.
    bool balanced = change > 0 ? funcDepth_ <= 1 : funcDepth_ == 0;
    if (!balanced) return Fail(engine_, Msg::FuncWithoutEndFunc);
    return AllClosed();
}

// The parameter list from token 3.
bool ReadParameters(Engine& engine, const TokenList& tokens, int& pos, std::vector<FunctionParameter>& parameters) {
    for (;; ++pos) {
        const Token& token = tokens.at(pos);
        if (token.Is(TokenKind::RightParen)) return true;
        if (token.IsKeyword(Keyword::ByRef)) {
            if (!tokens.at(pos + 1).Is(TokenKind::Variable)) return Fail(engine, Msg::BadFunc);
        } else if (token.Is(TokenKind::Variable)) {
            // ByRef is recognised by looking back at the token before the variable.
            bool byRef = tokens.at(pos - 1).IsKeyword(Keyword::ByRef);
            parameters.push_back({MakeVariableName(token.value.AsString()), token.column, byRef});
            const Token& after = tokens.at(pos + 1);
            if (!after.Is(TokenKind::Comma) && !after.Is(TokenKind::RightParen)) return Fail(engine, Msg::BadFunc);
        } else if (!token.Is(TokenKind::Comma)) {
            return Fail(engine, Msg::BadFunc, token.column);
        }
    }
}

// The Func line in `tokens` (the current line): its entry without the end.
bool ReadDeclaration(Engine& engine, const TokenList& tokens, FunctionEntry& entry) {
    const Token& name = tokens.at(1);
    if (!name.Is(TokenKind::UserFunction)) return Fail(engine, Msg::BadFunc);
    // A name already in the table, from an earlier Func line, is rejected.
    if (engine.functions.FindFunction(name.value.AsString())) return Fail(engine, Msg::DuplicateFunction);
    if (!tokens.at(2).Is(TokenKind::LeftParen)) return Fail(engine, Msg::BadFunc);
    int pos = 3;
    if (!ReadParameters(engine, tokens, pos, entry.parameters)) return false;
    // pos is on the closing parenthesis, so the line must end right after it.
    if (!tokens.at(pos + 1).Is(TokenKind::EndOfLine)) return Fail(engine, Msg::TextAfterStatement);
    entry.name = name.value.AsString();
    return true;
}

// The first EndFunc line after `funcLine`; 0 after an error.
int32_t FindEndFunc(Engine& engine, int32_t funcLine) {
    TokenList tokens;
    for (int32_t line = funcLine + 1; line <= engine.lines.Count(); ++line) {
        engine.frame.currentLine = line;
        if (Tokenize(engine, *engine.lines.LineText(line), tokens)) return 0;
        // The first EndFunc closes the function; CheckBlocks rules out nesting.
        if (tokens.at(0).IsKeyword(Keyword::EndFunc)) return line;
    }
    Fail(engine, Msg::FuncWithoutEndFunc);
    return 0;
}

}  // namespace

bool CheckBlocks(Engine& engine) { return BlockCheck(engine).Run(); }

bool ScanFunctions(Engine& engine) {
    TokenList tokens;
    for (int32_t line = 1; line <= engine.lines.Count(); ++line) {
        engine.frame.currentLine = line;
        if (Tokenize(engine, *engine.lines.LineText(line), tokens)) return false;
        if (!tokens.at(0).IsKeyword(Keyword::Func)) continue;
        // A Func line without an entry could not be skipped by the main flow.
        if (engine.functions.Full()) return Fail(engine, Msg::TooManyFunctions);
        FunctionEntry entry;
        entry.funcLine = line;
        if (!ReadDeclaration(engine, tokens, entry)) return false;
        int32_t endFuncLine = FindEndFunc(engine, line);
        // Line numbers start at 1, so 0 can only mean failure.
        if (endFuncLine == 0) return false;
        entry.endFuncLine = endFuncLine;
        engine.functions.Append(std::move(entry));
        // The loop's increment then resumes at the line after EndFunc.
        line = endFuncLine;  // bodies are not searched for Func lines
    }
    return true;
}

}  // namespace kestro
