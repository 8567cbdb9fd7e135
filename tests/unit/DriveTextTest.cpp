/*
 * Checks the drive text helpers: filters found by name, type names, status words from a ready flag
 * and a code, root paths, and byte counts in megabytes.
 */
#include <gtest/gtest.h>

#include "system/DriveText.h"

using namespace kestro;

namespace {

// Filter names match in any case but exactly otherwise: "fixed " with a trailing blank and the
// empty name are unknown. "ALL" takes kDriveUnknown but not kDriveNoRootDir.
TEST(DriveTextTest, FilterNamesInAnyCase) {
    const struct {
        const char* name;
        bool known;
        uint32_t type;  // a type the filter takes
        uint32_t other; // one it does not
    } cases[] = {
        {"FIXED", true, kDriveFixed, kDriveRemote},
        {"CdRom", true, kDriveCdrom, kDriveFixed},
        {"network", true, kDriveRemote, kDriveFixed},
        {"removable", true, kDriveRemovable, kDriveRamDisk},
        {"ramdisk", true, kDriveRamDisk, kDriveUnknown},
        {"unknown", true, kDriveUnknown, kDriveNoRootDir},
        {"ALL", true, kDriveUnknown, kDriveNoRootDir},
        {"floppy", false, 0, 0},
        {"fixed ", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriveFilter filter;
        ASSERT_EQ(FindDriveFilter(c.name, filter), c.known);
        if (!c.known) continue;
        EXPECT_TRUE(DriveMatches(filter, c.type));
        EXPECT_FALSE(DriveMatches(filter, c.other));
    }
}

// kDriveNoRootDir and an out-of-range 99 both name as "Unknown". A ready flag gives READY whatever
// the code, and codes other than 3, 19 and 21 give UNKNOWN. DriveRoot adds a backslash only when
// one is missing, UNC shares included. Megabytes divides by 1048576: 2684354560 gives 2560, and
// 1572864 gives 1.5.
TEST(DriveTextTest, TypeNamesStatusWordsRootsAndMegabytes) {
    EXPECT_EQ(DriveTypeName(kDriveCdrom), "CDROM");
    EXPECT_EQ(DriveTypeName(kDriveRemote), "Network");
    EXPECT_EQ(DriveTypeName(kDriveRamDisk), "RAMDisk");
    EXPECT_EQ(DriveTypeName(kDriveUnknown), "Unknown");
    EXPECT_EQ(DriveTypeName(kDriveNoRootDir), "Unknown");
    EXPECT_EQ(DriveTypeName(99), "Unknown");

    EXPECT_EQ(DriveStatusWord(true, 21), "READY");
    EXPECT_EQ(DriveStatusWord(false, 3), "INVALID");
    EXPECT_EQ(DriveStatusWord(false, 19), "READONLY");
    EXPECT_EQ(DriveStatusWord(false, 21), "NOTREADY");
    EXPECT_EQ(DriveStatusWord(false, 5), "UNKNOWN");

    EXPECT_EQ(DriveRoot("c:"), "c:\\");
    EXPECT_EQ(DriveRoot("c:\\"), "c:\\");
    EXPECT_EQ(DriveRoot("\\\\server\\share"), "\\\\server\\share\\");

    EXPECT_EQ(Megabytes(2684354560ull), 2560.0);
    EXPECT_EQ(Megabytes(10737418240ull), 10240.0);
    EXPECT_EQ(Megabytes(1572864), 1.5);
}

}  // namespace
