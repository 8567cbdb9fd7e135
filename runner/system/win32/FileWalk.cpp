/*
 * Walks a file, a pattern or a directory by full paths and hands each matching entry to an
 * EntryChange callback. ChangeMatchingEntries makes the target absolute and decides between a
 * directory and a name or pattern. Walk handles the matches of one directory before it enters the
 * subdirectories, and it never enters a linked directory.
 */
#include "system/win32/FileWalk.h"

#include <vector>

#include "system/FilePaths.h"
#include "system/win32/FileSearch.h"

namespace kestro {

namespace {

// Changes what matches `pattern` in `directory`, then, with `recurse`, does
// the same in each subdirectory. `matched` tells whether anything matched.
bool Walk(const std::string& directory, const std::string& pattern, bool recurse, const EntryChange& change,
          bool& matched) {
    std::vector<FoundEntry> entries;
    DWORD error = ListMatches(JoinPath(directory, pattern), entries);
    // No match, in this directory or any below it, is not a failure; only other errors stop the
    // walk.
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES) return false;
    for (const FoundEntry& entry : entries) {
        if (IsDotEntry(entry.name)) continue;
        matched = true;
        if (!change(JoinPath(directory, entry.name), entry.attributes)) return false;
    }
    if (!recurse) return true;
    // A second listing of every entry finds the subdirectories, which the pattern itself may not
    // match; `entries` can be reused because ListMatches clears it first.
    if (ListMatches(JoinPath(directory, "*.*"), entries) != ERROR_SUCCESS) return true;
    for (const FoundEntry& entry : entries) {
        if (IsDotEntry(entry.name) || !IsDirectory(entry.attributes) || IsLinkedDirectory(entry.attributes)) continue;
        if (!Walk(JoinPath(directory, entry.name), pattern, recurse, change, matched)) return false;
    }
    return true;
}

}  // namespace

bool ChangeMatchingEntries(const std::string& target, bool recurse, const EntryChange& change) {
    std::string path = target.substr(0, kMaxPath);
    // A trailing backslash is dropped so that "C:\dir\" is looked up as the directory "C:\dir".
    if (!path.empty() && path.back() == '\\') path.pop_back();
    std::string full;
    if (!FullPathOf(path, full)) return false;
    DWORD attributes = HasWildcards(full) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(full.c_str());
    bool matched = false;
    if (attributes != INVALID_FILE_ATTRIBUTES && IsDirectory(attributes)) {
        if (!change(full, attributes)) return false;
        return !recurse || Walk(full, "*.*", recurse, change, matched);
    }
    std::string directory, name;
    SplitLastComponent(full, directory, name);
    if (!Walk(directory, name, recurse, change, matched)) return false;
    return matched || recurse || HasWildcards(name);
}

}  // namespace kestro
