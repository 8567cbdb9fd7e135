/*
 * Tests MakeStartRequest, which turns a script's arguments into a command line, working directory
 * and show flag. Also tests IsProcessNamed, which matches a listed process path against a name.
 * RequestFor appends each value to an ArgList before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/ProcessRules.h"

using namespace kestro;

namespace {

StartRequest RequestFor(const std::vector<Variant>& values) {
    ArgList args;
    for (const Variant& value : values) args.Append(value);
    return MakeStartRequest(args);
}

// Only a third argument sets the show flag, read as a number even when given as the text "3".
// Without it the flag stays kNormalShow, and a directory that is not given is empty.
TEST(ProcessRulesTest, ShowFlagCountsOnlyAsThirdArgument) {
    const struct {
        std::vector<Variant> args;
        const char* directory;
        int32_t show;
    } cases[] = {
        {{Variant::FromString("prog.exe /x")}, "", kNormalShow},
        {{Variant::FromString("prog.exe"), Variant::FromString("C:\\work")}, "C:\\work", kNormalShow},
        {{Variant::FromString("prog.exe"), Variant::FromString(""), Variant::FromInt(0)}, "", 0},
        {{Variant::FromString("prog.exe"), Variant::FromString("d"), Variant::FromString("3")}, "d", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        StartRequest request = RequestFor(c.args);
        EXPECT_EQ(request.commandLine, c.args[0].AsString());
        EXPECT_EQ(request.workingDirectory, c.directory);
        EXPECT_EQ(request.showFlag, c.show);
    }
}

TEST(ProcessRulesTest, CommandLineAndDirectoryAreCutAtTheirLimit) {
    std::string longText(kMaxStartText + 10, 'a');
    StartRequest request = RequestFor({Variant::FromString(longText), Variant::FromString(longText)});
    // Both texts are kMaxStartText + 10 characters long, and the extra 10 are dropped from each.
    EXPECT_EQ(request.commandLine.size(), kMaxStartText);
    EXPECT_EQ(request.workingDirectory.size(), kMaxStartText);
}

TEST(ProcessRulesTest, ProcessNames) {
    const struct { const char* path; const char* name; bool same; } cases[] = {
        {"notepad.exe", "notepad.exe", true},
        {"notepad.exe", "NotePad.EXE", true},
        // Systems of the 9x family list full paths.
        {"C:\\WINDOWS\\NOTEPAD.EXE", "notepad.exe", true},
        {"C:/x/notepad.exe", "notepad.exe", true},
        // A path given by the script never matches.
        {"C:\\WINDOWS\\notepad.exe", "C:\\WINDOWS\\notepad.exe", false},
        {"notepad.exe", "notepad", false},
        {"notepad.exe", "notepad.ex", false},
        {"notepad.exe", "notepad.exe ", false},
        {"mynotepad.exe", "notepad.exe", false},
        {"\xC4PFEL.EXE", "\xE4pfel.exe", true},  // letters of the ANSI code page fold too
        {"C:\\dir\\", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.name);
        // Only the part after the last backslash or slash is compared, ignoring case, and the
        // whole part must equal the name. A name that is itself a path, a shortened name, a
        // trailing blank, or a match on only the tail of the part all fail. A path ending in a
        // separator matches an empty name.
        EXPECT_EQ(IsProcessNamed(c.path, c.name), c.same);
    }
}

}  // namespace
