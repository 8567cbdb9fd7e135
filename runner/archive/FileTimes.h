// Setting a file's times: the system's call on Windows, the nearest native
// equivalent elsewhere.
#pragma once

#include <cstdint>
#include <string>

namespace kestro {

// Times are Windows file times (100 ns since 1601-01-01 UTC). The last-access
// time is left alone. False when the file cannot be opened or changed.
bool SetFileTimes(const std::string& path, uint64_t creationTime, uint64_t lastWriteTime);

}  // namespace kestro
