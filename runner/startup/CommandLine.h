// Splitting of the program's command line into arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

inline constexpr size_t kMaxArguments = 64;
inline constexpr size_t kMaxArgumentLength = 1024;

struct ArgumentVector {
    int32_t count() const { return static_cast<int32_t>(items.size()); }
    int32_t readPosition = 0;
    std::vector<std::string> items;  // at most kMaxArguments
};

struct LaunchOptions {
    bool oneLineMode = false;
    std::string oneLineText;
    std::string scriptPath;  // the program's own file: also the script's path
};

// Arguments past the 64th are dropped; an argument reaching 1024 characters
// ends the splitting and the rest of the line is ignored.
void SplitCommandLine(std::string_view text, ArgumentVector& args);
bool NextArgument(ArgumentVector& args, std::string& text);

}  // namespace kestro
