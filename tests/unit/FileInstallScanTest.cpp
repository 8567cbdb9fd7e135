/*
 * Checks FindFileInstalls on a mixed script. Calls are found in any letter case, each with its
 * 1-based line and whether its source is a literal. Comments, string contents and longer names are
 * skipped.
 */
#include <gtest/gtest.h>

#include "FileInstallScan.h"

using namespace kestro::pack;

TEST(FileInstallScanTest, FindsLiteralSourcesWithTheirLines) {
    const char* script =
        "; FileInstall(\"commented.txt\", \"x\")\r\n"
        "FileInstall(\"data.ini\", \"C:\\temp\\\")\r\n"
        "\r\n"
        "$r = fileinstall ( 'it''s \"here\".txt' , $dest, 1) ; FileInstall(\"after-comment\", \"\")\n"
        "MsgBox(0, \"FileInstall(\"\"in-a-string\"\", 1)\", MyFileInstall(\"not-the-builtin\", 1))\n"
        "FileInstall($name, \"x\")\n"
        "  FILEINSTALL(\"sub\\b.bin\",\"x\")";
    std::vector<FileInstallUse> uses = FindFileInstalls(script);
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].name, "data.ini");
    EXPECT_EQ(uses[0].line, 2);
    EXPECT_EQ(uses[1].name, "it's \"here\".txt");
    EXPECT_EQ(uses[1].line, 4);
    EXPECT_FALSE(uses[2].literal);
    EXPECT_EQ(uses[2].line, 6);
    EXPECT_EQ(uses[3].name, "sub\\b.bin");
    EXPECT_EQ(uses[3].line, 7);
}
