/*
 * Wraps the system's find-first and find-next search and attribute calls in small helpers.
 * ListMatches gathers a whole listing before any caller acts on it, and UniqueFind closes each
 * search handle when it leaves scope.
 */
#include "system/win32/FileSearch.h"

#include "system/FilePaths.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

DWORD ListMatches(const std::string& pattern, std::vector<FoundEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAA found;
    UniqueFind search(FindFirstFileA(pattern.c_str(), &found));
    if (!search) {
        DWORD error = GetLastError();
        // A failed start that left no error code still reads as no match, so a caller never gets
        // ERROR_SUCCESS with an empty list.
        return error == ERROR_SUCCESS ? ERROR_FILE_NOT_FOUND : error;
    }
    do {
        entries.push_back(FoundEntry{found.cFileName, found.dwFileAttributes});
    } while (FindNextFileA(search.get(), &found));
    return ERROR_SUCCESS;
}

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

bool IsDirectory(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool IsLinkedDirectory(DWORD attributes) {
    return IsDirectory(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool PathExists(const std::string& pathOrPattern) {
    if (HasWildcards(pathOrPattern)) {
        WIN32_FIND_DATAA found;
        UniqueFind search(FindFirstFileA(pathOrPattern.c_str(), &found));
        return static_cast<bool>(search);
    }
    return GetFileAttributesA(pathOrPattern.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FullPathOf(const std::string& path, std::string& full) {
    char buffer[kMaxPath];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    // A length at or above the buffer size is the size the system would need, so the path did not
    // fit.
    if (length == 0 || length >= sizeof buffer) return false;
    full.assign(buffer, length);
    return true;
}

}  // namespace kestro
