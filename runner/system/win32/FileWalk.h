// The walk of FileSetTime and FileSetAttrib over a file, a pattern or a
// directory, with or without its subdirectories.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace kestro {

// Changes one entry, given its full path and attributes; false on failure.
using EntryChange = std::function<bool(const std::string& path, DWORD attributes)>;

// A directory is changed itself and, with `recurse`, everything in it. A
// file name or pattern is changed in its directory, and with `recurse` in
// every subdirectory below as well. Stops at the first failure. A pattern
// that matches nothing is no failure; a plain name that names nothing
// (without `recurse`) and a directory that does not exist are. Full paths
// all the way: the current directory is never changed.
bool ChangeMatchingEntries(const std::string& target, bool recurse, const EntryChange& change);

}  // namespace kestro
