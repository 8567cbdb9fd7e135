// Target names of file copies: a destination pattern whose "*" parts take
// the name and extension of each file copied (FileCopy, FileInstall).
#pragma once

#include <string>
#include <string_view>

namespace kestro {

struct PathParts {
    std::string drive;      // "C:" or empty
    std::string directory;  // up to and with the last backslash or slash
    std::string name;
    std::string extension;  // with its leading dot, or empty
};

PathParts SplitPath(std::string_view path);
// The source or destination pattern of a copy: a path that ends in a
// backslash (no name) stands for "*.*" there.
std::string CopyPattern(std::string_view path);
// The target for a file named `foundName` (name and extension, no folder).
std::string BuildTargetName(std::string_view foundName, std::string_view pattern);

}  // namespace kestro
