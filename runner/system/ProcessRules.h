// What Run and RunWait hand the system, and how a running process is found
// by the name of its executable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ArgList.h"

namespace kestro {

// The command line and the working directory are each cut to this length.
inline constexpr size_t kMaxStartText = 4095;
// SW_SHOWNORMAL: the show state unless a script gives all three arguments.
inline constexpr int32_t kNormalShow = 1;

struct StartRequest {
    std::string commandLine;       // handed over unchanged: the system finds the program
    std::string workingDirectory;  // "": the process's current directory
    int32_t showFlag = kNormalShow;
};

// (program [, working dir [, show flag]]): the show flag counts only as the
// third argument.
StartRequest MakeStartRequest(const ArgList& args);

// The file name and extension of an executable's path.
std::string_view ExecutableName(std::string_view path);
// Whether a process whose executable has this path is the one named; the
// name has no path and is compared without regard to case.
bool IsProcessNamed(std::string_view executablePath, std::string_view name);

}  // namespace kestro
