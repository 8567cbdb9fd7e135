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
}

}  // namespace kestro
