/*
 * Translates between drive type codes and the words scripts use. One table gives each type both
 * its filter word and its display name, and FindDriveFilter and DriveMatches use it to select
 * drives. The other helpers turn status codes, roots and sizes into text or numbers.
 */
#include "system/DriveText.h"

#include "core/Variant.h"

namespace kestro {

namespace {

struct DriveTypeEntry {
    std::string_view filterName;
    uint32_t type;
    std::string_view typeName;
};

// Each row ties a lower-case filter word to a type code and a display name; no row holds
// kDriveNoRootDir.
constexpr DriveTypeEntry kDriveTypes[] = {
    {"cdrom", kDriveCdrom, "CDROM"},       {"removable", kDriveRemovable, "Removable"},
    {"fixed", kDriveFixed, "Fixed"},       {"network", kDriveRemote, "Network"},
    {"ramdisk", kDriveRamDisk, "RAMDisk"}, {"unknown", kDriveUnknown, "Unknown"},
};

// The system's error codes that have a word of their own.
constexpr uint32_t kErrorPathNotFound = 3;
constexpr uint32_t kErrorWriteProtect = 19;
constexpr uint32_t kErrorNotReady = 21;

}  // namespace

bool FindDriveFilter(std::string_view name, DriveFilter& out) {
    if (CompareNoCase(name, "all") == 0) {
        // When all is set, DriveMatches never reads the type field.
        out = DriveFilter{true, kDriveUnknown};
        return true;
    }
    for (const DriveTypeEntry& entry : kDriveTypes) {
        if (CompareNoCase(name, entry.filterName) != 0) continue;
        out = DriveFilter{false, entry.type};
        return true;
    }
    return false;
}

bool DriveMatches(const DriveFilter& filter, uint32_t type) {
    // With all, every type except kDriveNoRootDir matches.
    return filter.all ? type != kDriveNoRootDir : type == filter.type;
}

std::string_view DriveTypeName(uint32_t type) {
    for (const DriveTypeEntry& entry : kDriveTypes)
        if (entry.type == type) return entry.typeName;
    return "Unknown";
}

std::string_view DriveStatusWord(bool ready, uint32_t error) {
    if (ready) return "READY";
    switch (error) {
    case kErrorPathNotFound: return "INVALID";
    case kErrorWriteProtect: return "READONLY";
    case kErrorNotReady: return "NOTREADY";
    default: return "UNKNOWN";
    }
}

std::string DriveRoot(std::string_view drive) {
    std::string root(drive);
    // C: becomes C:\, and an empty text becomes a lone backslash.
    if (root.empty() || root.back() != '\\') root += '\\';
    return root;
}

// 1572864 bytes give 1.5.
double Megabytes(uint64_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

}  // namespace kestro
