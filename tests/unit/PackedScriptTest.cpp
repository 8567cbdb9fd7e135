/*
 * Checks how script text becomes numbered line records, and how the script entry of a packed
 * program file is loaded. Cut adds text to a ScriptLineStore, freezes it and reads back each kept
 * line with the source line it came from, so the text tests see exactly what the store keeps. The
 * load tests write a packed image as the host's program path and call LoadPackedScript with a
 * HeadlessHost, whose boxes list records each message box instead of showing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ArchiveTestFiles.h"
#include "HeadlessHost.h"
#include "startup/PackedScript.h"
#include "core/ScriptLineStore.h"

using namespace kestro;
using namespace kestro::test;

namespace {

using Records = std::vector<std::pair<int32_t, std::string>>;

// Reads indices 1 to Count after Freeze. LineNumber gives the source line, which runs ahead of the
// index once blank or comment lines are dropped.
Records Cut(std::string_view text) {
    ScriptLineStore lines;
    AddScriptText(lines, text);
    lines.Freeze();
    Records records;
    for (int32_t i = 1; i <= lines.Count(); ++i) records.emplace_back(lines.LineNumber(i), std::string(*lines.LineText(i)));
    return records;
}

}  // namespace

TEST(PackedScriptTest, EveryKindOfLineEndGivesTheSameRecords) {
    const Records expected = {{3, "x = 1 ; note"}, {5, "y"}};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        std::string e = end;
        EXPECT_EQ(Cut("; head" + e + "  \t " + e + "\tx = 1 ; note  " + e + "  ; indented" + e + "y" + e + e), expected);
    }
    // LF CR is two line ends, CR LF one.
    EXPECT_EQ(Cut("a\n\rb\r\n\r\nc"), (Records{{1, "a"}, {3, "b"}, {5, "c"}}));
}

TEST(PackedScriptTest, LongLinesAreCutIntoPiecesOfTheirLine) {
    std::string line(9000, 'x');
    line[4095] = ' ';  // the second piece starts with a blank, trimmed away
    Records records = Cut("first\n" + line + "\nlast");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1], (std::pair<int32_t, std::string>{2, std::string(4095, 'x')}));
    EXPECT_EQ(records[2], (std::pair<int32_t, std::string>{2, std::string(4094, 'x')}));
    EXPECT_EQ(records[3], (std::pair<int32_t, std::string>{2, std::string(810, 'x')}));
    EXPECT_EQ(records[4], (std::pair<int32_t, std::string>{3, "last"}));
    // A line of exactly 4095 characters leaves no empty piece behind.
    EXPECT_EQ(Cut(std::string(4095, 'y') + "\r\nz").size(), 2u);
}

TEST(PackedScriptTest, EmptyAndBlankScriptsGiveNoLines) {
    EXPECT_TRUE(Cut("").empty());
    EXPECT_TRUE(Cut("\r\n \t\n\r;only a comment").empty());
    // Lines are C strings to their readers: a NUL ends the line.
    EXPECT_EQ(Cut(std::string_view("a\0b\nc", 5)), (Records{{1, "a"}, {2, "c"}}));
}

TEST(PackedScriptTest, LoadsTheScriptEntryOfTheProgramFile) {
    TempFolder folder;
    HeadlessHost host;
    host.programPath = folder.File("script.exe");
    WriteFileBytes(host.programPath, PackedImage({TextEntry(">KESTRO SCRIPT<", "\r\n; c\r\nfirst\r\n\r\nsecond")}));
    ScriptLineStore lines;
    std::string path = host.programPath;
    ASSERT_TRUE(LoadPackedScript(host, lines, path));
    EXPECT_TRUE(host.boxes.empty());
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.LineNumber(1), 3);
    EXPECT_EQ(lines.LineNumber(2), 5);
    EXPECT_EQ(*lines.LineText(2), "second");
}

TEST(PackedScriptTest, FailuresShowTheOpenScriptBox) {
    TempFolder folder;
    std::vector<uint8_t> damaged = PackedImage({TextEntry(">KESTRO SCRIPT<", "x")});
    damaged[100] ^= 1;
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
    } cases[] = {
        {"damaged", damaged},
        {"no script entry", PackedImage({TextEntry("other", "x")})},
        {"no archive", std::vector<uint8_t>(5000, 'M')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHost host;
        host.programPath = folder.File("script.exe");
        WriteFileBytes(host.programPath, c.image);
        ScriptLineStore lines;
        std::string path = host.programPath;
        // A damaged archive, a missing script entry and a file with no archive all end the same
        // way: false, exactly one error box with fixed text, and no lines stored.
        EXPECT_FALSE(LoadPackedScript(host, lines, path));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].title, "Kestro Error");
        EXPECT_EQ(host.boxes[0].text, "Unable to open the script file.");
        EXPECT_EQ(lines.Count(), 0);
    }
}
