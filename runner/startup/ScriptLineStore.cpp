/*
 * Holds the script's kept lines and the list of source paths. Each line keeps its source line
 * number and the index of its source path. Lines are read by a 1-based index, and out-of-range
 * reads give nullopt or -1. Clear empties both lists and unfreezes the store.
 */
#include "startup/ScriptLineStore.h"

namespace kestro {

void ScriptLineStore::AddLine(int32_t lineNumber, std::string_view text, int32_t sourceIndex) {
    // Nothing is stored while frozen. Empty lines and lines starting with ';' are never stored.
    if (frozen_ || text.empty() || text.front() == ';') return;
    // A longer line is cut to kMaxLineLength rather than rejected.
    if (text.size() > kMaxLineLength) text = text.substr(0, kMaxLineLength);
    records_.push_back(Record{std::string(text), lineNumber, sourceIndex});
}

void ScriptLineStore::Clear() {
    records_.clear();
    sourcePaths_.clear();
    frozen_ = false;
}

std::optional<std::string_view> ScriptLineStore::LineText(int32_t index) const {
    if (!InRange(index)) return std::nullopt;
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

}  // namespace kestro
