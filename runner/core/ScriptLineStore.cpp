/*
 * Holds the script as records of text, source line number, source index and indent, read back by
 * 1-based index. AddScriptText splits raw text into trimmed pieces and passes each one to AddLine.
 * Once Freeze is called, AddLine ignores every new line until Clear.
 */
#include "core/ScriptLineStore.h"

namespace kestro {

void ScriptLineStore::AddLine(int32_t lineNumber, std::string_view text, int32_t sourceIndex, int32_t indent) {
    // AddScriptText passes trimmed text, so a line whose first non-blank character is ';' is
    // dropped as a comment.
    if (frozen_ || text.empty() || text.front() == ';') return;
    if (text.size() > kMaxLineLength) text = text.substr(0, kMaxLineLength);
    records_.push_back(Record{std::string(text), lineNumber, sourceIndex, indent});
}

void ScriptLineStore::Clear() {
    records_.clear();
    sourcePaths_.clear();
    frozen_ = false;
}

std::optional<std::string_view> ScriptLineStore::LineText(int32_t index) const {
    if (!InRange(index)) return std::nullopt;
    // Index 1 is the first record.
    return std::string_view(records_[index - 1].text);
}

int32_t ScriptLineStore::LineNumber(int32_t index) const {
    return InRange(index) ? records_[index - 1].lineNumber : -1;
}

int32_t ScriptLineStore::SourceIndex(int32_t index) const {
    return InRange(index) ? records_[index - 1].sourceIndex : -1;
}

std::optional<std::string_view> ScriptLineStore::SourcePath(int32_t sourceIndex) const {
    if (sourceIndex < 0 || sourceIndex >= static_cast<int32_t>(sourcePaths_.size())) return std::nullopt;
    return std::string_view(sourcePaths_[sourceIndex]);
}

bool ScriptLineStore::AddSourcePath(std::string_view path) {
    if (static_cast<int32_t>(sourcePaths_.size()) >= kMaxSourcePaths) return false;
    sourcePaths_.emplace_back(path);
    return true;
}

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view piece) {
    // Lines are C strings to everything that reads them later.
    piece = piece.substr(0, piece.find('\0'));
    while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && (IsBlank(piece.back()) || IsLineEnd(piece.back()))) piece.remove_suffix(1);
    return piece;
}

// Skips a run of line ends and returns how many lines it ends; CR LF is one.
int32_t SkipLineEnds(std::string_view text, size_t& pos) {
    int32_t ended = 0;
    while (pos < text.size() && IsLineEnd(text[pos])) {
        pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        ++ended;
    }
    return ended;
}

}  // namespace

void AddScriptText(ScriptLineStore& lines, std::string_view text) {
    size_t pos = 0;
    int32_t lineNumber = 1;
    while (pos < text.size()) {
        size_t start = pos;
        while (pos < text.size() && pos - start < kMaxLineLength && !IsLineEnd(text[pos])) ++pos;
        std::string_view untrimmed = text.substr(start, pos - start);
        std::string_view piece = Trim(untrimmed);
        // The indent counts the blanks Trim removed from the front; "\t  x" gives 3.
        int32_t indent = piece.empty() ? 0 : static_cast<int32_t>(piece.data() - untrimmed.data());
        // A piece cut off a long line keeps that line's number.
        int32_t pieceLine = lineNumber;
        // After a cut no line end follows, so zero is added and both pieces share the line number.
        lineNumber += SkipLineEnds(text, pos);
        lines.AddLine(pieceLine, piece, -1, indent);
    }
}

}  // namespace kestro
