/*
 * Implements the keyword table and TokenList storage. A list either owns its tokens in tokens_ or
 * views a stretch of another list, and at() always reads through data_ and count_. Every change to
 * owned tokens goes through Sync, which repoints that view and drops the cache of compiled
 * expressions. The cache is indexed by the position where each expression starts.
 */
#include "core/Token.h"

#include <algorithm>
#include <array>

#include "core/CompiledExpression.h"
#include "core/VariableTable.h"

namespace kestro {

namespace {

// The order must match the Keyword enum: KeywordName indexes this array by enum value, and
// FindKeyword returns the index as the enum value.
constexpr std::array<std::string_view, kKeywordCount> kKeywordNames = {
    "And", "Or", "Not", "If", "Then", "Else", "ElseIf", "EndIf", "While", "Wend",
    "Do", "Until", "For", "Next", "To", "Step", "ExitLoop", "ContinueLoop", "Select", "Case",
    "EndSelect", "Dim", "Local", "Global", "Func", "EndFunc", "Return", "Exit", "ByRef",
};

}  // namespace

std::string_view KeywordName(Keyword keyword) {
    return kKeywordNames[static_cast<size_t>(keyword)];
}

int32_t FindKeyword(std::string_view word) {
    // A linear search. The length check comes first, so only names of equal length are compared.
    for (size_t i = 0; i < kKeywordNames.size(); ++i) {
        if (word.size() == kKeywordNames[i].size() && CompareNoCase(word, kKeywordNames[i]) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void TokenList::Append(TokenKind kind, int32_t column, Variant value) {
    Token& token = tokens_.emplace_back();
    token.kind = kind;
    token.column = column;
    token.value = std::move(value);
    Sync();
}

TokenList::TokenList() = default;
TokenList::~TokenList() = default;
// Starts empty, then copies through operator=.
TokenList::TokenList(const TokenList& other) { *this = other; }

void TokenList::Sync() {
    compiled_.clear();
    borrowed_ = false;
    data_ = tokens_.data();
    count_ = static_cast<int>(tokens_.size());
}

CompiledExpression& TokenList::KeepCompiled(int pos, std::unique_ptr<CompiledExpression> expression) const {
    size_t i = static_cast<size_t>(pos);
    // Slots for every token and the end: the table grows once.
    if (compiled_.size() <= i) compiled_.resize(std::max(static_cast<size_t>(count_) + 1, i + 1));
    compiled_[i] = std::move(expression);
    return *compiled_[i];
}

TokenList& TokenList::operator=(const TokenList& other) {
    if (this == &other) return *this;
    tokens_ = other.tokens_;
    end_ = other.end_;
    borrowed_ = other.borrowed_;
    compiled_.clear();  // what was compiled refers to the other list
    // A borrowed copy views the same stretch of the source as other, so that source must outlive
    // the copy too. An owned copy is pointed at its own tokens_ by Sync.
    if (borrowed_) {
        data_ = other.data_;
        count_ = other.count_;
    } else {
        Sync();
    }
    return *this;
}

void TokenList::Borrow(const TokenList& source, int first, int count, int32_t endColumn) {
    tokens_.clear();
    compiled_.clear();
    borrowed_ = true;
    // With count 0, data_ stays null and at() returns end_ for every index, so the list reads as
    // an EndOfLine at endColumn.
    data_ = count > 0 ? &source.at(first) : nullptr;
    count_ = count;
    end_.column = endColumn;
}

bool BorrowArgumentTokens(const TokenList& tokens, int& pos, TokenList& arguments) {
    int first = pos;
    int depth = 0;
    for (;; ++pos) {
        const Token& token = tokens.at(pos);
        if (token.Is(TokenKind::EndOfLine)) return false;
        if (token.Is(TokenKind::LeftParen)) {
            ++depth;
        } else if (token.Is(TokenKind::RightParen) && depth-- == 0) {
            arguments.Borrow(tokens, first, pos - first, token.column);
            ++pos;
            return true;
        }
    }
}

}  // namespace kestro
