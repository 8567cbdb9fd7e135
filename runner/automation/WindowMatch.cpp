#include "automation/WindowMatch.h"

#include <algorithm>

namespace kestro {

bool TitleMatches(std::string_view title, std::string_view wanted, int32_t mode) {
    switch (static_cast<TitleMatchMode>(mode)) {
    case TitleMatchMode::Anywhere:
        return title.find(wanted) != std::string_view::npos;
    case TitleMatchMode::Exact:
        return title == wanted;
    case TitleMatchMode::Start:
    default:
        return title.starts_with(wanted);
    }
}

bool TextContains(std::string_view text, std::string_view wanted) {
    return text.find(wanted) != std::string_view::npos;
}

std::string_view AsSystemText(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

void BoundedText::Append(std::string_view piece) {
    size_t room = kWindowTextBuffer - std::min(text_.size(), kWindowTextBuffer);
    text_.append(piece.substr(0, room));
}

void BoundedText::AppendLine(std::string_view piece) {
    Append(piece);
    Append("\n");
}

}  // namespace kestro
