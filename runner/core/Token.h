// Tokens of one script line, as the lexer hands them to the statement and
// expression readers.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/LookupCache.h"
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
struct Token;

struct CompiledExpressionDeleter {
    void operator()(const CompiledExpression* expression) const;
};
using CompiledExpressionPtr = std::unique_ptr<const CompiledExpression, CompiledExpressionDeleter>;

// The expression that starts at a token of a kept list, translated on its
// first run. A copied token starts without one: the translation points
// into the list it was made from.
struct CompiledSlot {
    CompiledSlot() = default;
    CompiledSlot(const CompiledSlot&) {}
    CompiledSlot& operator=(const CompiledSlot&) {
        *this = CompiledSlot();
        return *this;
    }
    CompiledSlot(CompiledSlot&&) = default;
    CompiledSlot& operator=(CompiledSlot&&) = default;

    CompiledExpressionPtr expression;
    // The end of the list it was tried in: the same tokens read as the
    // arguments of a call end at their closing bracket instead.
    const Token* listEnd = nullptr;
    bool tried = false;
};

struct Token {
    TokenKind kind = TokenKind::EndOfLine;
    Variant value;
    int32_t column = 0;
    // A Variable token's last lookup (the token list is kept per line).
    mutable LookupCache lookup;
    // A UserFunction or Macro token's last lookup.
    mutable ResolvedName resolved;
    // The expression starting here, once translated.
    mutable CompiledSlot compiled;

    bool Is(TokenKind k) const { return kind == k; }
    bool IsKeyword(Keyword k) const { return kind == TokenKind::Keyword && value.AsInt() == static_cast<int32_t>(k); }
};

// The tokens of one line. Indexing at or past the end yields an EndOfLine
// token at the line's length, so readers may look ahead freely. A list may
// also borrow a stretch of another list (the arguments of a call), which
// must then outlive it.
class TokenList {
public:
    TokenList() = default;
    TokenList(const TokenList& other) { *this = other; }
    TokenList& operator=(const TokenList& other);

    // The `count` tokens of `source` from `first` on, ending at `endColumn`.
    void Borrow(const TokenList& source, int first, int count, int32_t endColumn);

    int count() const { return count_; }
    // Past the last token: tells lists over the same tokens apart.
    const Token* EndPointer() const { return data_ + count_; }
    // The list is kept for the run (or borrows from one that is): its
    // expressions may be translated once and the translation kept.
    bool kept() const { return kept_; }
    void MarkKept() { kept_ = true; }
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

private:
    // Points the reader at the list's own tokens.
    void Sync() {
        borrowed_ = false;
        data_ = tokens_.data();
        count_ = static_cast<int>(tokens_.size());
    }

    std::vector<Token> tokens_;
    const Token* data_ = nullptr;  // tokens_, or the borrowed stretch
    int count_ = 0;
    bool borrowed_ = false;
    bool kept_ = false;
    Token end_;
};

}  // namespace kestro
