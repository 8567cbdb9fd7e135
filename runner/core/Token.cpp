#include "core/Token.h"

#include <array>

namespace kestro {

namespace {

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

TokenList& TokenList::operator=(const TokenList& other) {
    if (this == &other) return *this;
    tokens_ = other.tokens_;
    end_ = other.end_;
    borrowed_ = other.borrowed_;
    kept_ = false;  // a copy lives apart from the kept list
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
    borrowed_ = true;
    kept_ = source.kept_;
    data_ = count > 0 ? &source.at(first) : nullptr;
    count_ = count;
    end_.column = endColumn;
}

}  // namespace kestro
