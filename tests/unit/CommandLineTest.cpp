/*
 * Tests how SplitCommandLine breaks a command line into ArgumentVector items, and how NextArgument
 * hands them out one at a time.
 */
#include <gtest/gtest.h>

#include "startup/CommandLine.h"

using namespace kestro;

TEST(CommandLineTest, Splitting) {
    struct Case { const char* line; std::vector<std::string> args; };
    // Spaces and tabs separate arguments outside quotes. A doubled quote gives a literal quote, an
    // unclosed quote runs to the end of the line, and quoted and plain text join into one
    // argument.
    const Case cases[] = {
        {"a \"b c\" d", {"a", "b c", "d"}},
        {"x\"\"y", {"x\"y"}},
        {"\"\"", {"\""}},
        {"\"abc", {"abc"}},
        {"", {}},
        {" \t ", {}},
        {"  a\t\tb  ", {"a", "b"}},
        {"\"a b\"c \"d", {"a bc", "d"}},
        // The quote state carries over into the next argument.
        {"\"a\" \"b c", {"a", "b c"}},
        {"\"x \"\" y\"", {"x \" y"}},
        {"/C \"MsgBox(0, 1, 2)\" more", {"/C", "MsgBox(0, 1, 2)", "more"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ArgumentVector args;
        SplitCommandLine(c.line, args);
        EXPECT_EQ(args.items, c.args);
    }
}

// An argument longer than 1024 characters is cut to 1024 and ends the splitting, so "z" is dropped
// and only 2 items remain.
TEST(CommandLineTest, LongArgumentEndsTheSplitting) {
    std::string line(1500, 'q');
    line += " z";
    ArgumentVector args;
    SplitCommandLine("first " + line, args);
    ASSERT_EQ(args.count(), 2);
    EXPECT_EQ(args.items[1], std::string(1024, 'q'));
}

// Of 70 arguments, only the first 64 are kept, ending with "a63".
TEST(CommandLineTest, ArgumentsPastSixtyFourAreDropped) {
    std::string line;
    for (int i = 0; i < 70; ++i) line += "a" + std::to_string(i) + " ";
    ArgumentVector args;
    SplitCommandLine(line, args);
    ASSERT_EQ(args.count(), 64);
    EXPECT_EQ(args.items[63], "a63");
}

TEST(CommandLineTest, NextArgument) {
    ArgumentVector args;
    SplitCommandLine("one two", args);
    std::string text;
    EXPECT_TRUE(NextArgument(args, text));
    EXPECT_EQ(text, "one");
    EXPECT_TRUE(NextArgument(args, text));
    EXPECT_EQ(text, "two");
    // Once the items run out, NextArgument returns false and leaves the text empty.
    EXPECT_FALSE(NextArgument(args, text));
    EXPECT_EQ(text, "");
}
