// The names of drive types and states that the drive built-ins read and
// write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// The system's drive type codes.
inline constexpr uint32_t kDriveUnknown = 0;
inline constexpr uint32_t kDriveNoRootDir = 1;
inline constexpr uint32_t kDriveRemovable = 2;
inline constexpr uint32_t kDriveFixed = 3;
inline constexpr uint32_t kDriveRemote = 4;
inline constexpr uint32_t kDriveCdrom = 5;
inline constexpr uint32_t kDriveRamDisk = 6;

// What DriveGetDrive looks for: one type, or every drive that exists.
struct DriveFilter {
    bool all = false;
    uint32_t type = kDriveUnknown;
};

// "all", "cdrom", "removable", "fixed", "network", "ramdisk" or "unknown",
// in any case; false for any other name.
bool FindDriveFilter(std::string_view name, DriveFilter& out);
bool DriveMatches(const DriveFilter& filter, uint32_t type);

// "CDROM", "Removable", "Fixed", "Network", "RAMDisk"; "Unknown" for every
// other code.
std::string_view DriveTypeName(uint32_t type);

// "READY" when the free-space query succeeded, else the word for its error:
// "INVALID", "READONLY", "NOTREADY" or "UNKNOWN".
std::string_view DriveStatusWord(bool ready, uint32_t error);

// The drive's root: a backslash added unless the text ends with one.
std::string DriveRoot(std::string_view drive);

// Bytes as megabytes of 1048576 bytes, with the fraction.
double Megabytes(uint64_t bytes);

}  // namespace kestro
