// The check before a run: each broken script's findings, and the first of
// them against the error box of a run that reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "engine/ScriptCheck.h"

using namespace kestro;
using namespace kestro::test;

namespace {

// One finding the check must report. Lines follow the script's own numbering from 1, and columns
// count from 0 into the line's text. A column of -1 marks a finding with no place on the line, as
// the table gives for a keyword that starts nothing and for a block closed by the wrong kind.
struct Expected {
    int32_t line;
    int32_t column;
    Msg message;
};

// A named script and the findings CheckScript must return for it, in order. When reached is false,
// no run hits the first finding, so only the check's findings are compared.
struct CheckCase {
    const char* name;
    std::vector<std::string> script;
    std::vector<Expected> findings;
    // The run reaches the first finding and stops there.
    bool reached = true;
};

// Columns point at where the fault begins: in "$x = 1 +" the expression after "= " starts at 5.
// The cases with no findings require the check to stay silent where only a run's values could
// decide.
const CheckCase kCases[] = {
    {"operand missing", {"$x = 1 +"}, {{1, 5, Msg::ExpressionError}}},
    {"bracket missing, then one too many", {"$x = (1", "$y = 1)"},
     {{1, 5, Msg::MissingRightParen}, {2, 5, Msg::UnbalancedBrackets}}},
    {"built-in short of arguments", {"$a = 1", "MsgBox(0, 'a')"}, {{2, 0, Msg::ParameterCount}}},
    {"unknown function", {"Foo(1)"}, {{1, 0, Msg::UnknownFunction}}},
    {"unknown macro", {"$y = 'a' & @nosuch"}, {{1, 11, Msg::UnknownMacro}}},
    {"unknown option", {"KestroSetOption('Bogus', 1)"}, {{1, 16, Msg::BadOption}}},
    {"known option in any case", {"KestroSetOption('winwaitdelay', 1)"}, {}},
    {"for start of two operands", {"For $i = 1 2", "Next"}, {{1, 9, Msg::ExpressionError}}},
    {"for without To", {"For $i = 1", "Next"}, {{1, 10, Msg::BadFor}}},
    {"statement after Then", {"If 1 Then $x = 1 2"}, {{1, 15, Msg::ExpressionError}}},
    {"user function given too many", {"$x = f(1, 2)", "Func f($a)", "Return $a", "EndFunc"},
     {{1, 10, Msg::ParameterCount}}},
    {"byref given a number", {"inc(5)", "Func inc(ByRef $v)", "EndFunc"}, {{1, 4, Msg::ExpectedVariable}}},
    {"array size without its bracket", {"Dim $a[2"}, {{1, 7, Msg::SubscriptFormat}}},
    {"declaration without a variable", {"Dim 5"}, {{1, 0, Msg::NoDeclarationVariable}}},
    {"text after a call", {"Sleep(1) 2"}, {{1, 9, Msg::TextAfterStatement}}},
    {"keyword that starts nothing", {"Then"}, {{1, -1, Msg::InvalidKeyword}}},
    {"number at the start", {"5 + 1"}, {{1, 0, Msg::ParseLine}}},
    {"argument of a call inside a call", {"$s = StringLen(StringLeft('a'))"}, {{1, 15, Msg::ParameterCount}}},
    {"subscript of an element", {"Dim $a[2]", "$x = $a[1 +]"}, {{2, 8, Msg::ExpressionError}}},
    {"missing quote", {"$x = 1", "$s = 'abc"}, {{2, 5, Msg::MissingQuote}}},
    {"block closed by the wrong kind", {"While 1", "If 1 Then", "Wend", "EndIf"}, {{3, -1, Msg::WendWithoutWhile}}},
    // Found though no run reaches it; a decided And/Or skips what it skips.
    {"line behind a false condition", {"If 0 Then $x = 2 $y"}, {{1, 15, Msg::ExpressionError}}, false},
    {"skipped operand of a decided Or", {"$x = 1 Or $nosuch"}, {}},
    {"values decide, not the check", {"Dim $a[2]", "$x = $a[5] + $undeclared"}, {}},
};

}  // namespace

// For each case, the findings must match exactly. Then the same script runs in a fresh fixture,
// and that run's error box must carry the first finding's message, line and, where the box has a
// marker, column.
TEST(ScriptCheckTest, FindingsOfBrokenScriptsMatchTheRun) {
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScriptFixture script;
        script.Load(c.script);
        std::vector<Finding> findings = CheckScript(script.lines);
        // ASSERT returns from the whole test, so a count mismatch also skips every later case in
        // the table.
        ASSERT_EQ(findings.size(), c.findings.size());
        for (size_t i = 0; i < findings.size(); ++i) {
            EXPECT_EQ(findings[i].line, c.findings[i].line);
            EXPECT_EQ(findings[i].column, c.findings[i].column);
            EXPECT_EQ(findings[i].message, c.findings[i].message);
        }
        // A clean script shows no box, so there is nothing to compare against.
        if (findings.empty() || !c.reached) continue;
        // A separate fixture gives the run its own engine and host, so its boxes are only those of
        // this run.
        ScriptFixture run;
        run.Run(c.script);
        EXPECT_EQ(run.ErrorMessage(), TextOf(findings[0].message));
        // BoxLine gives 0 without a box, so a run that never shows one fails here. MarkerColumn
        // gives -1 without a marker and -2 without a box, and either value skips the column
        // comparison below.
        EXPECT_EQ(run.BoxLine(), findings[0].line);
        // Errors of the pre-scan, and that of an unknown option, have no marker.
        if (run.MarkerColumn() >= 0) EXPECT_EQ(run.MarkerColumn(), findings[0].column);
    }
}
