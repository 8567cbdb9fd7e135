/*
 * Covers how the process command line becomes the global $CmdLine array and the launch options.
 * SplitCommandLine breaks the text into arguments, and BuildCmdLine both fills the variable and
 * sets one-line mode and the script path.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "startup/Startup.h"

using namespace kestro;
using kestro::test::ScriptFixture;

namespace {

// $CmdLine as "n|arg1|arg2..." with the kinds checked on the way.
std::string Describe(Variant* cmdLine) {
    // Element 0 must be a number and every later element a string. All elements are joined with
    // '|', so "3|a|b c|d" is a count of 3 followed by three arguments.
    if (cmdLine == nullptr || !cmdLine->IsArray()) return "not an array";
    std::string out;
    for (int32_t i = 0; i < cmdLine->DimensionSize(1); ++i) {
        SubscriptList index;
        index.Push(i);
        Variant* element = cmdLine->Element(index);
        if (i == 0 && !element->IsNumber()) return "count is not a number";
        if (i > 0 && !element->IsString()) return "argument is not a string";
        if (i > 0) out += '|';
        out += element->AsString();
    }
    return out;
}

// Quotes group "b c" into one argument. A first argument of /C or /c, in any case, switches to
// one-line mode: the next argument becomes the text, and the array holds only a count of 0. "/cx"
// is not the switch. The script path is the host's program path in every case.
TEST(StartupTest, CmdLineHoldsTheCountThenTheArguments) {
    const struct { const char* commandLine; const char* cmdLine; bool oneLine; const char* text; } cases[] = {
        {"a \"b c\" d", "3|a|b c|d", false, ""},
        {"", "0", false, ""},
        {"5", "1|5", false, ""},
        {"/C \"MsgBox(0, 1, 2)\" more", "0", true, "MsgBox(0, 1, 2)"},
        {"/c", "0", true, ""},
        {"/cx y", "2|/cx|y", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ScriptFixture script;
        ArgumentVector args;
        SplitCommandLine(c.commandLine, args);
        LaunchOptions options;
        BuildCmdLine(script.engine, args, options);
        EXPECT_EQ(Describe(script.Var("cmdline")), c.cmdLine);
        EXPECT_EQ(options.oneLineMode, c.oneLine);
        EXPECT_EQ(options.oneLineText, c.text);
        EXPECT_EQ(options.scriptPath, script.host.programPath);
    }
}

// After a new scope is entered, CmdLine is still found in the global scope and through any-scope
// lookup. The lookup ignores case, since the other test finds it as "cmdline".
TEST(StartupTest, CmdLineIsGlobal) {
    ScriptFixture script;
    ArgumentVector args;
    LaunchOptions options;
    BuildCmdLine(script.engine, args, options);
    script.engine.variables.EnterScope();
    EXPECT_NE(script.engine.variables.Find("CmdLine", ScopeMode::GlobalOnly), nullptr);
    EXPECT_NE(script.engine.variables.Find("CmdLine", ScopeMode::Any), nullptr);
}

}  // namespace
