/*
 * Tests the expression evaluator through ScriptFixture: result values and kinds, the token where
 * evaluation stops, error messages and their marker columns, short-circuit skipping, condition
 * truth and the Power helper. Each case builds a fresh fixture, so @error, variables and boxes
 * never carry over from one case to the next. Evaluate returns 0 on success and 1 on error.
 * Evaluation leaves pos on the first token it did not consume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptFixture.h"
#include "core/Operators.h"

using namespace kestro;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

// isString defaults to false, so only cases with a string result set it.
struct ValueCase {
    const char* expression;
    const char* value;  // AsString() of the result
    bool isString = false;
};

// "2 ^ 3 ^ 2" giving 64 shows '^' groups to the left, as (2^3)^2. "-2 ^ 2" giving 4 shows the
// minus applies first. "1 + 2 & 3" adds first, then joins "3" and "3" into "33".
const ValueCase kValueCases[] = {
    // Precedence and associativity.
    {"1 + 2 * 3", "7"},
    {"(1 + 2) * 3", "9"},
    {"7 - 2 - 1", "4"},
    {"10 / 4", "2.5"},
    {"16 / 4 / 2", "2"},
    {"2 ^ 3 ^ 2", "64"},
    {"2 * 3 ^ 2", "18"},
    {"((((1))))", "1"},
    // Deeper than the evaluator keeps without the heap.
    {"1 - (2 - (3 - (4 - (5 - (6 - (7 - (8 - (9 - (10 - -(11 & \"\")))))))))) * 1", "-16"},
    // Unary minus binds tighter than '^'; 'Not' tighter still.
    {"2 * -3", "-6"},
    {"- -2", "2"},
    {"-2 ^ 2", "4"},
    {"-(2 + 1)", "-3"},
    {"3 - -1", "4"},
    {"(1) - 1", "0"},
    {"-\"5\"", "-5"},
    {"Not 1 + 1", "1"},
    {"Not 0", "1"},
    {"Not \"\"", "1"},
    {"Not 1 = 0", "1"},
    {"Not 0 = 2", "0"},
    // Concatenation sits between comparison and addition.
    {"\"a\" & 1 + 2", "a3", true},
    {"1 + 2 & 3", "33", true},
    {"1 < 2 = 1", "1"},
    // Strings against strings compare as text without case; otherwise as numbers.
    {"\"abc\" = \"ABC\"", "1"},
    {"\"abc\" == \"ABC\"", "0"},
    {"\"abc\" == \"abc\"", "1"},
    {"\"2\" > \"10\"", "1"},
    {"2 > \"10\"", "0"},
    {"\"a\" <> \"A\"", "0"},
    {"1 <= 1", "1"},
    {"\"b\" >= \"A\"", "1"},
    {"1 == 1.0", "1"},
    {"\"1\" = 1.0", "1"},
    // Logic: the left operand's integer value decides the short-circuit.
    {"1 And 2", "1"},
    {"0.5 And 1", "0"},
    {"0.5 Or 0", "1"},
    {"0 Or 0", "0"},
    {"1 And 0 Or 1", "1"},
    {"0 And 1 Or 1", "1"},
    {"1 Or 0 And 0", "0"},
    {"(0 And 1) + 5", "5"},
    {"(1 Or 0) & \"x\"", "1x", true},
    // '^'.
    {"2 ^ -1", "0.5"},
    {"0 ^ 0", "1"},
    {"0 ^ -1", "1"},
    {"0 ^ 2", "0"},
    {"(-2) ^ 2", "4"},
    {"(-2) ^ 3", "-8"},
    {"(-3) ^ 2", "9"},
    {"(-2) ^ -2", "0.25"},
    {"3 ^ 2", "9"},
    {"10 ^ 2", "100"},
    {"10 ^ 15", "1e+015"},
    {"2 ^ 0.5", "1.4142135623731"},
    {"\"2\" ^ \"3\"", "8"},
    // Literals and macros as operands.
    {"\"x\"", "x", true},
    {"0x10 + 1", "17"},
    {"@error", "0"},
};

TEST(EvaluatorTest, Values) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.expression);
        ScriptFixture script;
        Variant value;
        // The fixture's error text is printed only when the evaluation fails.
        ASSERT_EQ(script.Evaluate(c.expression, value), 0) << script.ErrorMessage();
        EXPECT_EQ(value.AsString(), c.value);
        EXPECT_EQ(value.IsString(), c.isString);
        // Ending on EndOfLine proves the whole expression was consumed, not just a prefix.
        EXPECT_TRUE(script.tokens.at(script.pos).Is(TokenKind::EndOfLine));
    }
}

TEST(EvaluatorTest, NegativeBaseWithFractionalExponentIsNotANumber) {
    // A negative base with a fractional exponent is not an error: Evaluate returns 0 and the value
    // is NaN.
    for (const char* expression : {"(-8) ^ (1 / 3)", "(-2) ^ 0.5"}) {
        SCOPED_TRACE(expression);
        ScriptFixture script;
        Variant value;
        ASSERT_EQ(script.Evaluate(expression, value), 0);
        EXPECT_TRUE(std::isnan(value.AsNumber()));
    }
}

TEST(EvaluatorTest, StopsAtTokensThatCannotContinue) {
    // stop is a token index. In "1 Or (2 + 3), 4" the tokens 1, Or, (, 2, +, 3 and ) take indices
    // 0 to 6, so the comma is at 7. The skipped right side is still stepped over.
    const struct { const char* line; int stop; } cases[] = {
        {"1 + 2 Then", 3},
        {"1 To 5 Step 2", 1},
        {"1, 2", 1},
        {"1 + 1] = 3", 3},
        {"0 And 5 Then", 3},
        {"1 Or (2 + 3), 4", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        Variant value;
        ASSERT_EQ(script.Evaluate(c.line, value), 0) << script.ErrorMessage();
        EXPECT_EQ(script.pos, c.stop);
    }
}

struct ErrorCase {
    const char* expression;
    Msg message;
};

// Every error of the evaluator itself is marked at the expression's start.
const ErrorCase kErrorCases[] = {
    {"(1 + 2", Msg::MissingRightParen},
    {"((1)", Msg::MissingRightParen},
    {"1 + 2)", Msg::UnbalancedBrackets},
    {")", Msg::UnbalancedBrackets},
    {"()", Msg::ExpressionError},
    {"1 +", Msg::ExpressionError},
    {"+5", Msg::ExpressionError},
    {"1 2", Msg::ExpressionError},
    {"(1)(2)", Msg::ExpressionError},
    {"", Msg::ExpressionError},
    {"Then", Msg::ExpressionError},
    {"Not", Msg::ExpressionError},
    {"1 * * 2", Msg::ExpressionError},
    {"And 1", Msg::ExpressionError},
    {"0 And (1", Msg::ExpressionError},  // the skip meets the end inside a bracket
    {"1 Or ((2)", Msg::ExpressionError},
};

TEST(EvaluatorTest, ErrorsAtTheStartColumn) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.expression);
        ScriptFixture script;
        // Two leading spaces put the expression's first character at column 2, where every error
        // here must be marked.
        std::string line = std::string("  ") + c.expression;
        Variant value;
        // Lex returns false when the line lexes without error.
        ASSERT_FALSE(script.Lex(line));
        script.pos = 0;
        // EvaluateExpression is called directly, with pos reset to the first token.
        EXPECT_EQ(EvaluateExpression(script.engine, script.tokens, script.pos, value), 1);
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), 2);
    }
}

// All six cases must succeed, leave @error at 0 and show no box.
TEST(EvaluatorTest, ShortCircuitEvaluatesNothingOnTheRight) {
    // SetError would change @error, f() would report an unknown function and
    // MsgBox would show a box: the skipped side must not run any of them.
    const char* const cases[] = {
        "0 And SetError(5)",
        "1 Or SetError(5)",
        "0 And f(SetError(5))",
        "0 And (MsgBox(0, \"x\", \"y\") + (1))",
        "0 And Not $undeclared[1]",
        "(1 Or SetError(7)) And 1",
    };
    for (const char* expression : cases) {
        SCOPED_TRACE(expression);
        ScriptFixture script;
        Variant value;
        ASSERT_EQ(script.Evaluate(expression, value), 0) << script.ErrorMessage();
        EXPECT_EQ(script.engine.errorCode, 0);
        EXPECT_TRUE(script.host.boxes.empty());
    }
    // As a control, a true left side of And does run SetError, so the checks above prove
    // something.
    ScriptFixture script;
    Variant value;
    ASSERT_EQ(script.Evaluate("1 And SetError(5)", value), 0);
    EXPECT_EQ(script.engine.errorCode, 5);
}

TEST(EvaluatorTest, ShortCircuitInsideASubscriptStopsAtItsBracket) {
    ScriptFixture script;
    // "$a[0 And 1]" evaluates to index 0, so $a[0] becomes 4. "$a[1 Or $x]" never reads the
    // undeclared $x and picks $a[1], which is 9. The exit code is 4 * 10 + 9 = 49.
    script.Run({"Dim $a[2]", "$a[1] = 9", "$a[0 And 1] = 4", "Exit $a[0] * 10 + $a[1 Or $x]"});
    EXPECT_EQ(script.ErrorMessage(), "");
    EXPECT_EQ(script.engine.exitCode, 49);
}

TEST(EvaluatorTest, ConditionIsTheValuesTruth) {
    const struct { const char* expression; bool truth; } cases[] = {
        {"1", true}, {"0", false}, {"\"\"", false}, {"\"0\"", true}, {"0.1", true}, {"1 = 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        ScriptFixture script;
        ASSERT_FALSE(script.Lex(c.expression));
        // truth starts as the opposite of the expected value, so a call that never writes it fails
        // the check.
        bool truth = !c.truth;
        ASSERT_EQ(EvaluateCondition(script.engine, script.tokens, script.pos, truth), 0);
        EXPECT_EQ(truth, c.truth);
    }
}

TEST(EvaluatorTest, OperandReadersReportTheirOwnErrors) {
    // Errors raised by variable, function and macro readers are marked at the operand, here column
    // 4 after "1 + ", not at the expression's start.
    const struct { const char* expression; Msg message; int column; } cases[] = {
        {"1 + $q", Msg::UndeclaredVariable, 4},
        {"1 + myFunc()", Msg::UnknownFunction, 4},
        {"2 * @NoSuchMacro", Msg::UnknownMacro, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        ScriptFixture script;
        Variant value;
        EXPECT_EQ(script.Evaluate(c.expression, value), 1);
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), c.column);
    }
}

// Zero to the power zero or to a negative power gives 1. A negative base keeps its sign for odd
// integer exponents, and gives NaN for fractional ones.
TEST(EvaluatorTest, PowerRules) {
    EXPECT_EQ(Power(0.0, 3.0), 0.0);
    EXPECT_EQ(Power(0.0, 0.0), 1.0);
    EXPECT_EQ(Power(0.0, -2.0), 1.0);
    EXPECT_EQ(Power(-2.0, 3.0), -8.0);
    EXPECT_EQ(Power(-0.5, -1.0), -2.0);
    EXPECT_TRUE(std::isnan(Power(-2.0, 0.5)));
    EXPECT_EQ(Power(7.0, 2.0), 49.0);
}

}  // namespace
