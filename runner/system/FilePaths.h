// Small rules of path text shared by the file built-ins.
#pragma once

#include <string>
#include <string_view>

namespace kestro {

// Paths are cut at the system's limit of this many characters.
inline constexpr size_t kMaxPath = 260;

bool HasWildcards(std::string_view path);

// `directory` and `name` with one backslash between them.
std::string JoinPath(std::string_view directory, std::string_view name);

// "C:\dir\*.txt" -> "C:\dir" and "*.txt"; "C:\x" -> "C:\" and "x". Without
// a separator the directory is empty.
void SplitLastComponent(std::string_view path, std::string& directory, std::string& name);

// The directory that holds `path`, for making it first: the path cut at
// its last separator; empty when it has none.
std::string ParentPath(std::string_view path);

}  // namespace kestro
