/*
 * Tests how BuildTargetName makes a copy's target name from a found file's name and a destination
 * turned into a pattern by CopyPattern, and how SplitPath splits a path.
 */
#include <gtest/gtest.h>

#include "system/TargetName.h"

using namespace kestro;

namespace {

TEST(TargetNameTest, CopyPatternAndMerge) {
    // Worked example: "a?*.b*c" with "x.txt" puts the found name "x" for the star before the dot
    // and "txt" for the star after it, keeping "?", so it gives "a?x.btxtc".
    const struct { const char* found; const char* destination; const char* target; } cases[] = {
        {"data.ini", "C:\\temp\\", "C:\\temp\\data.ini"},
        {"data.ini", "C:\\temp\\other.txt", "C:\\temp\\other.txt"},
        {"x.txt", "C:\\d\\y*", "C:\\d\\yx.txt"},
        {"x.txt", "C:\\d\\*.bak", "C:\\d\\x.bak"},
        {"x.txt", "d\\*x*.*", "d\\xx.txt"},
        {"x.txt", "d\\a?*.b*c", "d\\a?x.btxtc"},
        {"noext", "C:\\out\\*.*", "C:\\out\\noext"},
        {"noext", "C:\\out\\*", "C:\\out\\noext"},
        {"a.b.c", "out\\*.*", "out\\a.b.c"},
        {"sub\\data.ini", "out\\", "out\\data.ini"},
        {"data.ini", "", "data.ini"},
        {"data.ini", "C:", "C:data.ini"},
        {"data.ini", "dir.v2/", "dir.v2/data.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.found) + " -> " + c.destination);
        EXPECT_EQ(BuildTargetName(c.found, CopyPattern(c.destination)), c.target);
    }
}

TEST(TargetNameTest, SplitPathKeepsTheDotWithTheExtension) {
    // The dot in "a.dir" and the first dot of "name.tar.gz" are left alone; only the last dot of
    // the file part starts the extension.
    PathParts parts = SplitPath("C:\\a.dir\\name.tar.gz");
    EXPECT_EQ(parts.drive, "C:");
    EXPECT_EQ(parts.directory, "\\a.dir\\");
    EXPECT_EQ(parts.name, "name.tar");
    EXPECT_EQ(parts.extension, ".gz");
}

}  // namespace
