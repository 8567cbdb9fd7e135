/*
 * Keeps user functions in declaration order, with a map from the A-to-Z folded name to the entry's
 * index, so lookups ignore the case of ASCII letters only.
 */
#include "engine/FunctionTable.h"

namespace kestro {

namespace {

// Names of functions match folding A to Z only.
std::string FoldAscii(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return folded;
}

}  // namespace

void FunctionTable::Append(FunctionEntry entry) {
    // emplace leaves an existing key alone, so a repeated name keeps the first entry's index. The
    // index is taken before push_back, so it is the new entry's position.
    firstByName_.emplace(FoldAscii(entry.name), entries_.size());
    entries_.push_back(std::move(entry));
}

const FunctionEntry* FunctionTable::FindFunction(std::string_view name) const {
    auto found = firstByName_.find(FoldAscii(name));
    return found == firstByName_.end() ? nullptr : &entries_[found->second];
}

}  // namespace kestro
