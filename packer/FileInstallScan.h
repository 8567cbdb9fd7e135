// Finds the files a script installs: every FileInstall whose first argument
// is a string literal names a file to pack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::pack {

struct FileInstallUse {
    std::string name;     // the literal's text, quotes undone
    int32_t line = 0;     // 1-based source line
    bool literal = true;  // false: the first argument is not a literal
};

// Lines are cut the way the runner cuts them; comments are skipped.
std::vector<FileInstallUse> FindFileInstalls(std::string_view script);

}  // namespace kestro::pack
