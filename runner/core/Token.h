// Tokens of one script line, as the lexer hands them to the statement and
// expression readers.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace kestro {

// The readers rely on this order.
enum class TokenKind : int32_t {
    Keyword = 0,
    Builtin = 1,
    Literal = 2,
    Equal = 3,
    Greater = 4,
    Less = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    LessEqual = 8,
    LeftParen = 9,
    RightParen = 10,
    Plus = 11,
    Minus = 12,
    Slash = 13,
    Star = 14,
    Variable = 15,
    EndOfLine = 16,
    UserFunction = 17,
    Comma = 18,
    Ampersand = 19,
    LeftBracket = 20,
    RightBracket = 21,
    Macro = 22,
    DoubleEqual = 23,
    Caret = 24,
};

// The value of a Keyword token is its index here.
enum class Keyword : int32_t {
    And, Or, Not, If, Then, Else, ElseIf, EndIf, While, Wend, Do, Until, For, Next, To, Step,
    ExitLoop, ContinueLoop, Select, Case, EndSelect, Dim, Local, Global, Func, EndFunc, Return,
    Exit, ByRef,
};
inline constexpr int32_t kKeywordCount = 29;

std::string_view KeywordName(Keyword keyword);
// Matches without regard to case, folding A to Z only; -1 when not a keyword.
int32_t FindKeyword(std::string_view word);

class CompiledExpression;

struct Token {
    TokenKind kind = TokenKind::EndOfLine;
    Variant value;
    int32_t column = 0;

    bool Is(TokenKind k) const { return kind == k; }
    bool IsKeyword(Keyword k) const { return kind == TokenKind::Keyword && value.AsInt() == static_cast<int32_t>(k); }
};

// The tokens of one line. Indexing at or past the end yields an EndOfLine
// token at the line's length, so readers may look ahead freely. A list may
// also borrow a stretch of another list (the arguments of a call), which
// must then outlive it. The list keeps the expressions that start in it,
// compiled on their first run; a copy starts without them.
class TokenList {
public:
    TokenList();
    ~TokenList();
    TokenList(const TokenList& other);
    TokenList& operator=(const TokenList& other);

    // The `count` tokens of `source` from `first` on, ending at `endColumn`.
    void Borrow(const TokenList& source, int first, int count, int32_t endColumn);
    // The tokens of `source` from `first` to its end (the statement after
    // the Then of a single-line If).
    void BorrowRest(const TokenList& source, int first) {
        Borrow(source, first, source.count() - first, source.at(source.count()).column);
    }

    int count() const { return count_; }
    const Token& at(int i) const { return i >= 0 && i < count_ ? data_[i] : end_; }
    void Clear() {
        tokens_.clear();
        Sync();
    }
    void Append(const Token& token) {
        tokens_.push_back(token);
        Sync();
    }
    void Append(TokenKind kind, int32_t column, Variant value = Variant());
    // The column of the EndOfLine yielded past the end.
    void SetLineLength(int32_t length) { end_.column = length; }

    // The compiled expression that starts at `pos`, or nullptr before its
    // first run.
    CompiledExpression* CompiledAt(int pos) const {
        size_t i = static_cast<size_t>(pos);
        return pos >= 0 && i < compiled_.size() ? compiled_[i].get() : nullptr;
    }
    CompiledExpression& KeepCompiled(int pos, std::unique_ptr<CompiledExpression> expression) const;

private:
    // Points the reader at the list's own tokens.
    void Sync();

    std::vector<Token> tokens_;
    const Token* data_ = nullptr;  // tokens_, or the borrowed stretch
    int count_ = 0;
    bool borrowed_ = false;
    Token end_;
    // The expression that starts at each token, compiled on its first run
    // (where an expression ends may depend on its values, so what is kept
    // is what starts where); a list changed or copied starts without.
    mutable std::vector<std::unique_ptr<CompiledExpression>> compiled_;
};

// Makes `arguments` borrow the tokens of `tokens` up to the bracket that
// closes the one before `pos`, with that bracket read as EndOfLine, and
// leaves `pos` past it; false (pos on the end of the line) when the line
// ends first. `tokens` must outlive `arguments`. Calls of built-ins and of
// user functions share this argument syntax.
bool BorrowArgumentTokens(const TokenList& tokens, int& pos, TokenList& arguments);

}  // namespace kestro
