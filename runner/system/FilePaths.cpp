/*
 * Text-only helpers for splitting and joining paths. They accept both backslash and slash as
 * separators and add a backslash when joining.
 */
#include "system/FilePaths.h"

namespace kestro {

bool HasWildcards(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    // An empty directory gives the name alone: an empty directory with a.txt gives a.txt.
    if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
    joined += name;
    return joined;
}

void SplitLastComponent(std::string_view path, std::string& directory, std::string& name) {
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos) {
        directory.clear();
        name = std::string(path);
        return;
    }
    // The root keeps its backslash: "C:\x" lies in "C:\", not in "C:".
    size_t keep = slash == 2 && path[1] == ':' ? slash + 1 : slash;
    directory = std::string(path.substr(0, keep));
    name = std::string(path.substr(slash + 1));
}

std::string ParentPath(std::string_view path) {
    // Unlike SplitLastComponent, this cuts the root's backslash too: C:\x gives C:.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace kestro
