/*
 * Tests building the OS version record from reported version numbers, and trimming the service
 * pack string.
 */
#include <gtest/gtest.h>

#include "engine/OsVersion.h"

using namespace kestro;

TEST(OsVersionTest, ServicePackTrimming) {
    // Spaces go from both ends, but a string of only spaces collapses to one space instead of
    // becoming empty; the empty string stays empty.
    const struct { const char* in; const char* out; } cases[] = {
        {" A ", "A"}, {"   ", " "}, {" ", " "}, {"", ""}, {"Service Pack 3  ", "Service Pack 3"},
        {"  x", "x"}, {"a b", "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TrimServicePack(c.in), c.out);
    }
}

TEST(OsVersionTest, NamesAndFlagsFromTheReportedVersion) {
    const uint32_t nt = kPlatformNT, win9x = 1;
    const struct {
        uint32_t platform, major, minor, build;
        const char* type;
        const char* name;
        int32_t osBuild;
        bool isNT5;
    } cases[] = {
        {nt, 5, 1, 2600, "WIN32_NT", "WIN_XP", 2600, true},
        {nt, 5, 2, 3790, "WIN32_NT", "WIN_XP", 3790, true},
        {nt, 5, 0, 2195, "WIN32_NT", "WIN_2000", 2195, true},
        {nt, 4, 0, 1381, "WIN32_NT", "WIN_NT4", 1381, false},
        {nt, 6, 1, 7601, "WIN32_NT", "WIN_NT4", 7601, false},
        {nt, 3, 51, 1057, "WIN32_NT", "WIN_NT4", 1057, false},
        // The 9x family keeps its version in the build's high word.
        {win9x, 4, 0, 0x04000395, "WIN32_WINDOWS", "WIN_95", 0x0395, false},
        {win9x, 4, 10, 0x040A0898, "WIN32_WINDOWS", "WIN_98", 0x0898, false},
        {win9x, 4, 90, 0x045A0BB8, "WIN32_WINDOWS", "WIN_ME", 0x0BB8, false},
        {win9x, 5, 0, 0, "WIN32_WINDOWS", "WIN_95", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        OsVersion os = MakeOsVersion(OsVersionInfo{c.major, c.minor, c.build, c.platform, ""});
        EXPECT_EQ(OsTypeName(os), c.type);
        EXPECT_EQ(OsVersionName(os), c.name);
        EXPECT_EQ(os.osBuild, c.osBuild);
        EXPECT_EQ(os.isNT5, c.isNT5);
        EXPECT_EQ(os.is9x, c.platform != nt);
    }
}
