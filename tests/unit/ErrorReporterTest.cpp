#include <gtest/gtest.h>

#include "HeadlessHost.h"
#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "startup/Families.h"

using namespace kestro;

class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first argument is the line number shown in the header, not the position in the
        // store.
        lines.AddLine(4, "$x = 1 + (2", -1);
        lines.AddLine(9, "\t$y = \"abc", -1);
        // Freezing follows the last AddLine, before any engine or text builder reads the store.
        lines.Freeze();
    }
    test::HeadlessHost host;
    ScriptLineStore lines;
};

TEST_F(ErrorReporterTest, BoxTextQuotesLineAndMarksColumn) {
    Engine engine(host, host, lines);
    InstallPortableFamilies(engine, host, host);
    engine.frame.currentLine = 1;
    // ReportError returns 1. Column 5 keeps the five characters "$x = " in front of the caret.
    EXPECT_EQ(ReportError(engine, Msg::MissingRightParen, 5), 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Kestro Error");
    EXPECT_EQ(host.boxes[0].text,
              "Line 4:\n\n$x = 1 + (2\n$x = ^ ERROR\n\nError: Missing right bracket ')' in expression.");
    EXPECT_EQ(engine.state, EngineState::Ending);
    EXPECT_TRUE(engine.errorReported);
}

TEST_F(ErrorReporterTest, MarkerVariants) {
    struct Case { int32_t line; int32_t column; const char* text; };
    const Case cases[] = {
        {1, 0, "Line 4:\n\n$x = 1 + (2\n^ ERROR\n\nError: Unable to parse line."},
        {1, -1, "Line 4:\n\n$x = 1 + (2\n\nError: Unable to parse line."},
        {1, 99, "Line 4:\n\n$x = 1 + (2\n$x = 1 + (2^ ERROR\n\nError: Unable to parse line."},
        // The tab before the error stays, so the caret lines up.
        {2, 6, "Line 9:\n\n\t$y = \"abc\n\t$y = ^ ERROR\n\nError: Unable to parse line."},
        // A missing line counts as empty.
        {7, 3, "Line -1:\n\n\n^ ERROR\n\nError: Unable to parse line."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BuildErrorText(lines, c.line, MessageText(Msg::ParseLine), c.column), c.text);
    }
}

TEST_F(ErrorReporterTest, ExtraTextAndSourcePath) {
    // With an empty extra text, the result still ends in two line feeds after the message.
    EXPECT_EQ(BuildErrorTextWithExtra(lines, 1, MessageText(Msg::RunFailed), ""),
              "Line 4:\n\n$x = 1 + (2\n\nError: Unable to execute the external program.\n\n");
    ScriptLineStore withPath;
    // Once a source path is added, the header names the file after two spaces.
    ASSERT_TRUE(withPath.AddSourcePath("C:\\a.ks3"));
    withPath.AddLine(2, "x", 0);
    EXPECT_EQ(BuildErrorText(withPath, 1, "m", -1), "Line 2  (File \"C:\\a.ks3\"):\n\nx\n\nError: m");
}

// Message numbers index a table of texts; 153 and 156 are empty entries.
TEST(MessagesTest, TableTexts) {
    EXPECT_EQ(MessageText(101), "Kestro Error");
    EXPECT_EQ(MessageText(104), "Badly formatted \"Func\" statement.");
    EXPECT_EQ(MessageText(136), "Unable to get a list of running processes.  If running Windows NT4 then "
                                "PSAPI.DLL is required - please see the documentation.");
    EXPECT_EQ(MessageText(157),
              "\"For\" statement is badly formatted.\n\nShould be:\n\nFor $varname = nn To nn [Step nn]");
    EXPECT_EQ(MessageText(153), "");
    EXPECT_EQ(MessageText(156), "");
}
