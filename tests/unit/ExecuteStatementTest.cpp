/*
 * Tests that statements run line by line in order, that Exit sets the exit code and stops the run,
 * and that errors stop the run at the failing line. Each case uses a fresh ScriptFixture. A test
 * reads the result from the variables, boxes and engine state the run leaves behind.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"

using namespace kestro;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

TEST(ExecuteStatementTest, LinesRunInOrderUntilTheEnd) {
    ScriptFixture script;
    // The empty line and the comment line are skipped: $c = (1 + 1) * 3 = 6.
    script.Run({"$a = 1", "$b = $a + 1", "", "; comment", "$c = $b * 3"});
    EXPECT_TRUE(script.host.boxes.empty());
    EXPECT_EQ(script.Var("c")->AsInt(), 6);
    EXPECT_EQ(script.engine.exitCode, 0);
    EXPECT_EQ(script.engine.state, EngineState::Ending);
}

TEST(ExecuteStatementTest, ExitCodes) {
    // A string exit value gives 0, 1.9 gives 1, and Exit followed only by a comment gives 0.
    const struct { const char* line; int32_t exitCode; } cases[] = {
        {"Exit 3", 3}, {"Exit", 0}, {"Exit \"abc\"", 0}, {"Exit 2^3", 8}, {"exit -1", -1},
        {"Exit 1.9", 1}, {"Exit ; done", 0}, {"Exit (1 + 2) * 100", 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        script.Run({c.line, "$after = 1"});
        EXPECT_TRUE(script.host.boxes.empty());
        EXPECT_EQ(script.engine.exitCode, c.exitCode);
        // The line after Exit never runs, so $after is never created.
        EXPECT_EQ(script.Var("after"), nullptr);
    }
}

struct ErrorCase {
    const char* line;
    Msg message;
    int column;
};

// A column of -1 means the report has no marker line. "Exit 1 Then" marks Then at column 7.
const ErrorCase kErrorCases[] = {
    // Two operands in a row are an expression error before any end test.
    {"Exit 1 2", Msg::ExpressionError, 5},
    {"Exit 1 Then", Msg::TextAfterStatement, 7},
    {"Exit (1", Msg::MissingRightParen, 5},
    {"Then $x = 1", Msg::InvalidKeyword, -1},
    {"  And", Msg::InvalidKeyword, -1},
    {"ByRef $x", Msg::InvalidKeyword, -1},
    {"5 + 1", Msg::ParseLine, 0},
    {"  \"text\"", Msg::ParseLine, 2},
    {"@error", Msg::ParseLine, 0},
    {"= 1", Msg::ParseLine, 0},
    {"(1)", Msg::ParseLine, 0},
    {"myFunc()", Msg::UnknownFunction, 0},
    {"UBound(1) 2", Msg::TextAfterStatement, 10},
};

TEST(ExecuteStatementTest, ErrorsStopTheRun) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        script.Run({"$x = 1", c.line, "Exit 7"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), c.column);
        EXPECT_EQ(script.engine.frame.currentLine, 2);
        EXPECT_EQ(script.engine.exitCode, 0);
    }
}

TEST(ExecuteStatementTest, LexicalErrorStopsBeforeTheLineRuns) {
    ScriptFixture script;
    // The marker sits on the opening quote at column 5. $x is never created because lexing fails
    // before the line runs.
    script.Run({"$x = \"open", "Exit 4"});
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::MissingQuote));
    EXPECT_EQ(script.MarkerColumn(), 5);
    EXPECT_EQ(script.Var("x"), nullptr);
    EXPECT_EQ(script.engine.exitCode, 0);
}

}  // namespace
