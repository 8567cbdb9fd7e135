// Directory searches and the checks built on them, shared by the file
// built-ins.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestro {

struct FoundEntry {
    std::string name;  // without its directory
    DWORD attributes;
};

// Every entry that matches `pattern`, "." and ".." among them when they
// match. The system's error when the search could not start (the error of
// no match is ERROR_FILE_NOT_FOUND), else ERROR_SUCCESS with the list.
// Taking the whole list first keeps files that an operation makes in the
// same folder out of it.
DWORD ListMatches(const std::string& pattern, std::vector<FoundEntry>& entries);

bool IsDotEntry(const std::string& name);
bool IsDirectory(DWORD attributes);
// A directory a walk does not enter: a link may lead back up the tree or
// out of it.
bool IsLinkedDirectory(DWORD attributes);

// True when a path exists (file or directory) or, when it has wildcards,
// when at least one entry matches.
bool PathExists(const std::string& pathOrPattern);

// `path` made absolute against the current directory; false when it does
// not fit the system's limit.
bool FullPathOf(const std::string& path, std::string& full);

}  // namespace kestro
