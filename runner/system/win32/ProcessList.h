// Finding a running process by the name of its executable: the tool-help
// snapshot, or psapi on NT 4 and older, whose kernel has no tool-help.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/OsVersion.h"

namespace kestro {

enum class ProcessLookup { Found, NotFound, ListFailed };

// The first process of that name, and its process number in `processId`.
ProcessLookup FindProcess(const OsVersion& os, std::string_view name, DWORD& processId);

}  // namespace kestro
