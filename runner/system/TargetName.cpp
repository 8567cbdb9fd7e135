#include "system/TargetName.h"

namespace kestro {

namespace {

// The mask itself without a star; else the mask before its first star, the
// whole part, then the rest of the mask with its stars removed. '?' is an
// ordinary character here.
std::string Merge(std::string_view part, std::string_view mask) {
    size_t star = mask.find('*');
    if (star == std::string_view::npos) return std::string(mask);
    std::string merged(mask.substr(0, star));
    merged += part;
    for (char c : mask.substr(star + 1))
        if (c != '*') merged += c;
    return merged;
}

std::string_view WithoutDot(std::string_view extension) {
    return extension.empty() ? extension : extension.substr(1);
}

}  // namespace

PathParts SplitPath(std::string_view path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, slash + 1));
        path.remove_prefix(slash + 1);
    }
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) dot = path.size();
    parts.name = std::string(path.substr(0, dot));
    parts.extension = std::string(path.substr(dot));
    return parts;
}

std::string CopyPattern(std::string_view path) {
    PathParts parts = SplitPath(path);
    if (!parts.name.empty()) return std::string(path);
    // "C:\dir\" and "C:\dir\.txt" alike: the whole name is open.
    return parts.drive + parts.directory + "*.*";
}

std::string BuildTargetName(std::string_view foundName, std::string_view pattern) {
    if (pattern.find('*') == std::string_view::npos) return std::string(pattern);
    PathParts found = SplitPath(foundName);
    PathParts mask = SplitPath(pattern);
    std::string name = Merge(found.name, mask.name);
    std::string extension = Merge(WithoutDot(found.extension), WithoutDot(mask.extension));
    if (extension.empty()) extension = WithoutDot(found.extension);
    std::string target = mask.drive + mask.directory + name;
    if (!extension.empty()) target += "." + extension;
    return target;
}

}  // namespace kestro
