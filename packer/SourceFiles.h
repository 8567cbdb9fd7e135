// What the packer asks of the system it runs on: whole files, their times,
// its own location.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestro::pack {

// False with a reason ("No such file or directory") in error.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& content, std::string& error);
// Creation and last-write times as Windows file times; where the system
// keeps no creation time the last-write time stands in.
bool ReadFileTimes(const std::string& path, uint64_t& creationTime, uint64_t& lastWriteTime);
// Writes beside path first and renames, so a failed run leaves nothing.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& content, std::string& error);
// The folder of the packer's own program, with a trailing separator.
std::string OwnFolder();

bool IsAbsolutePath(const std::string& path);
// The path of a file named in a script, relative to the script's folder;
// backslashes become the native separator.
std::string ResolveBeside(const std::string& scriptPath, const std::string& name);
std::string FullPath(const std::string& path);

}  // namespace kestro::pack
