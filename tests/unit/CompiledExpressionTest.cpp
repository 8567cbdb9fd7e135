// Expressions run compiled; an evaluator that reads the tokens every time
// is the reference. Each case runs its script both ways and compares
// everything a script can see: the values left behind, the calls logged by
// user functions, the error box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LargeStack.h"
#include "ExpressionProbe.h"

using namespace kestro;
using kestro::test::Describe;
using kestro::test::Outcome;
using kestro::test::ProbeRun;
using kestro::test::RunOnStackOf;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

void ExpectSameOutcome(const Outcome& compiled, const Outcome& reference) {
    EXPECT_EQ(compiled.globals, reference.globals);
    EXPECT_EQ(compiled.boxes, reference.boxes);
    EXPECT_EQ(compiled.exitCode, reference.exitCode);
    EXPECT_EQ(compiled.errorCode, reference.errorCode);
    EXPECT_EQ(compiled.errorReported, reference.errorReported);
}

struct ExpressionCase {
    const char* expression;
    // Describe() of the value of the last run, or "" to compare only.
    const char* expected;
    Msg error = Msg(0);
    // Run only from the second call on: it fails whatever the values.
    bool onlyLater = false;
};

// `$out[$i] = EXPRESSION`, with $i = 1, 2, 3. Errors are met on a later
// run, when the line has run compiled before.
const ExpressionCase kExpressionCases[] = {
    // Precedence, unary minus and Not.
    {"1 + 2 * 3 - $i", "N:4/0x1p+2/4"},
    {"(1 + $i) * 3 / 2", "N:6/0x1.8p+2/6"},
    {"7 - 2 - $i", "N:2/0x1p+1/2"},
    {"2 ^ 3 ^ $i", "N:512/0x1p+9/512"},
    {"-2 ^ 2 + -$i ^ 2", "N:13/0x1.ap+3/13"},
    {"- -$n * -(1 - $i)", "N:6/0x1.8p+2/6"},
    {"Not $i + 1", "N:1/0x1p+0/1"},
    {"Not $i = 3", "N:0/0x0p+0/0"},
    {"Not - Not $i", "N:1/0x1p+0/1"},
    {"-$s", "N:-0/-0x0p+0/0"},
    {"$x * $i / 0", ""},
    {"(-8) ^ (1 / $i)", ""},
    {"0 ^ -$i + (-2) ^ $i", "N:-7/-0x1.cp+2/-7"},
    // Which not-a-number survives depends on the order the operands are
    // taken in; StringFormat shows its sign.
    {"StringFormat('%f', -1 ^ 0.5 + 0.5 + 0.5 + 0 + 0 + 0 / 0 + 0 + 0 + 0) & $i", ""},
    {"-(0 / 0 + $i) / 0", ""},
    // Of two, the left one: a power's positive one, the processor's
    // negative one of 0 / 0.
    {"-0.5 ^ 0.5 + 0 / 0", "N:nan/nan/0"},
    {"0 / 0 * (-0.5 ^ (0.5 + $i))", "N:nan/-nan/0"},
    // Text: '&' sits between the comparisons and '+'.
    {"'a' & 1 + $i", "S:a4"},
    {"1 + $i & 3 & $s", "S:43text"},
    {"$a[0][1] & $x & -$i", "S:one2.5-3"},
    // Comparisons of texts, numbers and both.
    {"'abc' = 'ABC'", "N:1/0x1p+0/1"},
    {"'abc' == 'ABC' & $i", "N:0/0x0p+0/0"},
    {"'2' > '10'", "N:1/0x1p+0/1"},
    {"2 > $t", "N:0/0x0p+0/0"},
    {"$t < 9 + $i", "N:1/0x1p+0/1"},
    {"$s <> 'TEXT'", "N:0/0x0p+0/0"},
    {"$x >= 2.5 = ($i <= 2)", "N:0/0x0p+0/0"},
    {"$e = 0 And $e == 0", "N:0/0x0p+0/0"},
    {"1 == 1.0 And '1' = 1.0", "N:1/0x1p+0/1"},
    {"$a[1][1] < $i <> $a[0][1] > $s", "N:1/0x1p+0/1"},
    // And and Or: the left operand's integer value decides, and a decided
    // right operand is never evaluated.
    {"0 And f(1)", "N:0/0x0p+0/0"},
    {"1 Or f(1)", "N:1/0x1p+0/1"},
    {"f($i - 2) And f($i)", "N:1/0x1p+0/1"},
    {"f(0.5) Or f(0)", "N:1/0x1p+0/1"},
    {"0.5 And f(1)", "N:0/0x0p+0/0"},
    {"$s And f(1) Or f($i)", "N:1/0x1p+0/1"},
    {"$a Or f(2)", "N:0/0x0p+0/0"},
    {"(f(1) Or f(2)) And (f($i - 3) Or f(3)) And f(4)", "N:1/0x1p+0/1"},
    {"f($i > 1) And f(2) Or f(3) And f(0)", "N:0/0x0p+0/0"},
    {"Not f($i - 3) And f(-1) + 1", "N:0/0x0p+0/0"},
    {"f(0) And (f(1) Or f(2)) & f(3)", "N:0/0x0p+0/0"},
    {"StringLen(0 And f(1), ) + StringLen(f($i) Or f(9))", "N:2/0x1p+1/2"},
    // Arrays: elements, nested subscripts, the order of the calls in them.
    {"$a[1][0] + $a[$i - 1][1]", ""},
    {"$a[$b[1]][$b[2]] * $b[$b[1] + $b[0]]", "N:4/0x1p+2/4"},
    {"$a[f($i - 1)][f(0)]", "N:-3/-0x1.8p+1/-3"},
    {"$a['1'][0.9] & $b[3]", "S:22"},
    {"$a[1][1] + $a", "N:0.5/0x1p-1/0"},
    {"$b", ""},
    {"$a[$i][0]", "", Msg::SubscriptRange},
    {"$a[0][$i - 1]", "", Msg::SubscriptRange},
    {"$i < 2 Or $a[1]", "", Msg::SubscriptRange},
    {"$a[2 - $i * $i][1]", "", Msg::SubscriptRange},
    {"$i < 2 Or $b[$i][0]", "", Msg::SubscriptRange},
    {"1 + $a[2 / ($i - 1) - 1][0]", "N:2/0x1p+1/2"},
    {"$b[$i - 1] + ($i < 2 Or $n[$i])", "", Msg::SubscriptOnNonArray},
    {"$i < 2 Or $s[f(1)]", "", Msg::SubscriptOnNonArray},
    // A decided Or skips up to a keyword even inside brackets, so the rest
    // is read from there: the skipped way ends elsewhere than the full one.
    {"$i > 1 Or $b[$i And 1]", "", Msg::TextAfterStatement},
    {"$b[$i > 2 Or $b[1 And 1]] + 10", "", Msg::TextAfterStatement},
    // The subscripts run before the element is found: here they re-make the array.
    {"$a[$i > 1 And seta($i)][0]", "", Msg::SubscriptRange},
    // An operator whose right operand is a literal or a plain variable
    // reads it in one step; texts, arrays and undeclared names there fall
    // to the general rules, and so do texts on the left.
    {"$i + '2' & $i - '0.5'", "S:52.5"},
    {"$s + 1 & $t * 2 & $s & 'x'", "S:120textx"},
    {"$i = '3' And $s = 'TEXT'", "N:1/0x1p+0/1"},
    {"$t < 9 Or $t > '9'", ""},
    {"$i * $e - $s / $x ^ 2", "N:0/0x0p+0/0"},
    {"$i & $b & $i + $a", ""},
    {"$b = $i Or $s == $s", ""},
    {"1 + ($x Or $s) * 2 - ($i > 1 And $t) & $s", "S:2text"},
    {"$i - 1 & $once", "", Msg::UndeclaredVariable},
    {"1 + $nosuch", "", Msg::UndeclaredVariable},
    // Undeclared variables.
    {"$i < 2 Or $nosuch", "", Msg::UndeclaredVariable},
    {"f($i) + $once", "", Msg::UndeclaredVariable},
    {"$i < 2 Or $once[f(2)]", "", Msg::UndeclaredVariable},
    // Built-ins: a comma before ')' is ignored; wrong counts are errors
    // when the call is reached.
    {"StringLen($s, ) + StringLen(StringUpper($s) & f($i))", "N:9/0x1.2p+3/9"},
    {"StringMid($s, $i, 9) & StringLeft($s, 2,)", "S:xtte"},
    {"Abs(-$n) + Int($x) * BitAnd(6, 3, )", "N:7/0x1.cp+2/7"},
    {"SetError($i) + @error", ""},
    {"$i = 1 Or StringLen()", "", Msg::ParameterCount},
    {"$i = 1 Or StringLen(1, 2)", "", Msg::ParameterCount},
    {"$i = 1 Or UBound($a, 1, 2, )", "", Msg::ParameterCount},
    {"$i = 1 Or StringLen(1,,)", "", Msg::ExpressionError},
    // An argument that is a literal or a variable alone is read where it
    // stands, with the errors and the lookups of the expression.
    {"StringMid('abc', $i, 1) & f($i) & f('x') & StringLen($s,) & f(-1)", "S:c3x4-1"},
    {"$i = 1 Or StringLen($nosuch)", "", Msg::UndeclaredVariable},
    {"f($once) & StringLen($once)", "", Msg::UndeclaredVariable},
    // Macros.
    {"@error & @TAB & StringLen(@CRLF)", "S:0\t2"},
    // Brackets and nesting.
    {"((((($i)))))", "N:3/0x1.8p+1/3"},
    {"(((((((((((((((((((((((((((((((((((((((($i - 1) * 2)))))))))))))))))))))))))))))))))))))))", "N:4/0x1p+2/4"},
    {"(1 + $i", "", Msg::MissingRightParen, true},
    {"1 + $i)", "", Msg::UnbalancedBrackets, true},
    {"$a[1 + $i)][0]", "", Msg::UnbalancedBrackets, true},
    {"$i = 1 Or ()", "", Msg::ExpressionError},
    {"$i = 1 Or 1 +", "", Msg::ExpressionError},
    {"$i = 1 Or 1 2", "", Msg::ExpressionError},
    {"$i = 1 Or +1", "", Msg::ExpressionError},
    // User functions: ByRef, recursion, the order of their effects.
    {"fact($i + 2) + fact(1)", "N:121/0x1.e4p+6/121"},
    {"inc($n) + $n", "N:12/0x1.8p+3/12"},
    {"$n + inc($n) * $n", "N:41/0x1.48p+5/41"},
    {"inc($b[$i]) & $b[$i]", "S:33"},
    // Errors of calls and macros, met where they are reached.
    {"$i = 1 Or f(1, 2)", "", Msg::ParameterCount},
    {"$i = 1 Or inc(1)", "", Msg::ExpectedVariable},
    {"f($i) + ($i = 1 Or nosuch())", "", Msg::UnknownFunction},
    {"$i = 1 Or @nosuch", "", Msg::UnknownMacro},
    {"f(f($i) + f(1)) & $log", "S:4f1;f1;f2;f2;f1;f3;f3;f1;f4;"},
};

// The whole run of one expression, compiled and by the reference.
void CheckExpression(const ExpressionCase& c) {
    std::string assignment = std::string("$out[$i] = ") + c.expression;
    std::vector<std::string> body = {"If $i = 1 Then Local $once",
                                     c.onlyLater ? "If $i > 1 Then " + assignment : assignment};
    ProbeRun compiled, reference;
    ASSERT_TRUE(compiled.Run(body, false)) << compiled.script.ErrorMessage();
    ASSERT_TRUE(reference.Run(body, true));
    ExpectSameOutcome(compiled.outcome, reference.outcome);

    if (c.error != Msg(0)) {
        EXPECT_EQ(compiled.script.ErrorMessage(), TextOf(c.error));
    } else {
        EXPECT_EQ(compiled.script.ErrorMessage(), "");
        SubscriptList last;
        last.Push(3);
        if (*c.expected != '\0') {
            EXPECT_EQ(Describe(*compiled.script.Var("out")->Element(last)), c.expected);
        }
    }
}

}  // namespace

TEST(CompiledExpressionTest, ExpressionsMatchTheReference) {
    for (const ExpressionCase& c : kExpressionCases) {
        SCOPED_TRACE(c.expression);
        CheckExpression(c);
    }
}

TEST(CompiledExpressionTest, DeepNestingAndLongChains) {
    for (int depth : {150, 260}) {
        SCOPED_TRACE(depth);
        std::string expression = std::string(depth, '(') + "$i - 1" + std::string(depth, ')') + " * -2";
        CheckExpression({expression.c_str(), "N:-4/-0x1p+2/-4"});
    }
    // `before` and `after` are repeated `count` times around `operand`.
    const struct { const char* before; const char* operand; const char* after; int count; const char* expected; }
        cases[] = {
            {"", "f($i)", " + 1", 40, "N:43/0x1.58p+5/43"},
            {"", "$i", " & f(1)", 40, ""},
            {"- ", "$i", "", 41, "N:-3/-0x1.8p+1/-3"},
            {"Abs(", "-$i", ")", 40, "N:3/0x1.8p+1/3"},
        };
    for (const auto& c : cases) {
        std::string expression = c.operand;
        for (int i = 0; i < c.count; ++i) expression = c.before + expression + c.after;
        SCOPED_TRACE(expression);
        CheckExpression({expression.c_str(), c.expected});
    }
}

// A function that recurses through a long chain: a call at the bottom of
// the chain holds one frame of the expression, not one per operator.
TEST(CompiledExpressionTest, RecursionThroughALongChainNeedsLittleStack) {
    std::string chain = "Return down($k - 1)";
    for (int i = 0; i < 300; ++i) chain += " + 1";
    const std::vector<std::string> script = {"Func down($k)", "If $k = 0 Then Return 0", chain, "EndFunc",
                                             "$r = down(1000)"};
    for (bool reference : {false, true}) {
        SCOPED_TRACE(reference);
        RunOnStackOf(16, [&] {
            ProbeRun probe;
            ScriptFixture& run = probe.script;
            if (reference) run.engine.evaluateInstead = ProbeRun::EvaluateByReference;
            ASSERT_TRUE(run.Run(script));
            EXPECT_EQ(run.ErrorMessage(), "");
            EXPECT_EQ(run.Var("r")->AsString(), "300000");
        });
    }
}

namespace {

struct StatementCase {
    const char* name;
    std::vector<std::string> body;  // of probe($i), run for $i = 1, 2, 3
    Msg error = Msg(0);
};

// Conditions and bounds of block statements, read from kept lines.
const StatementCase kStatementCases[] = {
    {"if, elseif and else",
     {"If f($i) > 1 And f(0) Then", "$out[$i] = 1", "ElseIf Not f($i - 2) Or $a[$i - 1][0] < 0 Then",
      "$out[$i] = 2", "Else", "$out[$i] = 3", "EndIf"}},
    {"one-line if failing on the last run", {"If $i > 1 And $a[$i][0] Then $out[$i] = f($i)"}, Msg::SubscriptRange},
    {"while", {"$k = 0", "While $k < $i And f($k) >= 0", "$k = $k + 1", "WEnd", "$out[$i] = $k"}},
    {"while failing on a later run", {"While $i > 1 And $nosuch", "WEnd"}, Msg::UndeclaredVariable},
    {"do until", {"$k = 0", "Do", "$k = $k + f(1)", "Until $k >= $i * 2 Or f(-1) < -5", "$out[$i] = $k"}},
    {"for with expressions as bounds",
     {"$out[$i] = ''", "For $k = f(1) To $i * 2 Step f($i)", "$out[$i] = $out[$i] & $k", "Next"}},
    {"for bound failing on the last run", {"For $k = 1 To $a[$i][1]", "Next"}, Msg::SubscriptRange},
    {"select",
     {"Select", "Case $i = 1 Or f(9)", "$out[$i] = 'one'", "Case f($i) = 2 And $s = 'TEXT'", "$out[$i] = 'two'",
      "Case Else", "$out[$i] = $a[$i - 1][0] & f(3)", "EndSelect"}},
    {"case failing on a later run", {"Select", "Case $i = 1", "$out[$i] = 1", "Case $s[1]", "EndSelect"},
     Msg::SubscriptOnNonArray},
    {"byref in a condition", {"If inc($n) > 4 Then", "$out[$i] = $n & $log", "EndIf"}},
    {"array sizes", {"Dim $c[$i + 1]", "$c[$i] = f($i)", "$out[$i] = UBound($c) & $c[$i] & $c[$i - 1]"}},
    {"numbers, then a text, in one array",
     {"Dim $c[70]", "For $k = 0 To 68", "$c[$k] = $k * $i", "Next", "$c[$i] = 'x' & $c[$i + 1]", "inc($c[65])",
      "$c[66] = $c", "$out[$i] = $c[0] & $c[$i] & $c[65] & $c[69] & UBound($c[66]) & $c[67] / 0"}},
    {"the same lines run inside themselves",
     {"If $i < 3 And f($i) Then probe($i + 1)", "$out[$i] = $out[$i] & '<' & $i * 2 & '>'"}},
};

}  // namespace

TEST(CompiledExpressionTest, StatementsMatchTheReference) {
    for (const StatementCase& c : kStatementCases) {
        SCOPED_TRACE(c.name);
        ProbeRun compiled, reference;
        ASSERT_TRUE(compiled.Run(c.body, false)) << compiled.script.ErrorMessage();
        ASSERT_TRUE(reference.Run(c.body, true));
        ExpectSameOutcome(compiled.outcome, reference.outcome);
        EXPECT_EQ(compiled.script.ErrorMessage(), c.error == Msg(0) ? "" : TextOf(c.error));
    }
}
