/*
 * Runs scripts that call UBound, SetError and UNUSED to check how a built-in call is dispatched.
 * The tests cover argument counts and parse errors, the reset of @error before each call, and
 * left-to-right evaluation of arguments. They also cover UNUSED's silent failure, a built-in with
 * no handler, and the preset result and @error that CallBuiltin hands to a handler.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/BuiltinDispatch.h"
#include "core/BuiltinTable.h"

using namespace kestro;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

struct CallCase {
    std::vector<std::string> lines;
    int exitCode;
};

// Worked results: UBound($m, 0) gives the number of dimensions, so 2 * 10 + 3 = 23. SetError
// returns the preset 1 and sets @error, so SetError(7) * 10 + @error = 17. In the nested case
// UBound gives 4, so SetError(5) returns 1 and 1 + 5 = 6. In the last case, SetError(2) + @error -
// 1 = 1 + 2 - 1 = 2, and UBound($m, 2) is 3.
const CallCase kCallCases[] = {
    {{"Dim $m[2][3]", "Exit UBound($m)"}, 2},
    {{"Dim $m[2][3]", "Exit UBound($m, 0) * 10 + UBound($m, 2)"}, 23},
    {{"Dim $m[2][3]", "Exit UBound($m, 3) * 10 + @error"}, 1},
    {{"Dim $m[2][3]", "Exit UBound($m, -1) * 10 + @error"}, 1},
    {{"Exit UBound(5) * 10 + @error"}, 11},
    {{"Dim $m[2][3]", "Exit UBound($m, (1 + 1),)"}, 3},
    {{"SetError(3)", "Exit @error"}, 3},
    {{"Exit SetError(7) * 10 + @error"}, 17},
    // Nested calls finish inside out; every call resets @error first.
    {{"Dim $a[4]", "Exit SetError(UBound($a) + 1) + @error"}, 6},
    {{"SetError(3)", "Exit UBound(1, 1) + @error"}, 2},
    {{"SetError(3)", "Dim $a[2]", "UBound($a)", "Exit @error"}, 0},
    // Arguments run left to right, each completely.
    {{"Exit SetError(4) + @error"}, 5},
    {{"Dim $m[2][3]", "Exit UBound($m, SetError(2) + @error - 1)"}, 3},
};

TEST(BuiltinDispatchTest, Calls) {
    for (const CallCase& c : kCallCases) {
        SCOPED_TRACE(c.lines.back());
        ScriptFixture script;
        script.Run(c.lines);
        EXPECT_EQ(script.ErrorMessage(), "");
        EXPECT_EQ(script.engine.exitCode, c.exitCode);
    }
}

struct ErrorCase {
    const char* line;
    Msg message;
    int column;
};

// Each of these errors stops the run. Columns count from zero and point into the failing line.
const ErrorCase kErrorCases[] = {
    {"$x = UBound()", Msg::ParameterCount, 5},
    {"$x = 1 + UBound(1, 2, 3)", Msg::ParameterCount, 9},
    {"UBound 1", Msg::FunctionCallParse, 7},
    {"$x = UBound", Msg::FunctionCallParse, 11},
    {"UBound(1, (2)", Msg::FunctionCallParse, 12},
    {"SetError(0, \"t\", \"x\"", Msg::FunctionCallParse, 17},
    {"UBound(", Msg::FunctionCallParse, 6},
    {"UBound(1 2)", Msg::ExpressionError, 7},
    {"UBound(, 1)", Msg::ExpressionError, 7},
    {"UBound($nope)", Msg::UndeclaredVariable, 7},
    {"UBound(1) $x", Msg::TextAfterStatement, 10},
    {"UNUSED(1, 2)", Msg::ParameterCount, 0},
};

// `Exit 9` is never reached, so the exit code stays 0.
TEST(BuiltinDispatchTest, Errors) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        script.Run({c.line, "Exit 9"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), c.column);
        EXPECT_EQ(script.engine.exitCode, 0);
    }
}

TEST(BuiltinDispatchTest, UnusedFailsSilentlyAndTheRunGoesOn) {
    ScriptFixture script;
    // UNUSED shows no box and does not stop the run, because `Exit` still runs and sets the code.
    script.Run({"SetError(5)", "UNUSED(1)", "$x = UNUSED(\"a\") + 1", "Exit 10 + @error + $x"});
    EXPECT_TRUE(script.host.boxes.empty());
    // The failed call still reset @error; $x was created but never assigned.
    EXPECT_EQ(script.engine.exitCode, 10);
}

TEST(BuiltinDispatchTest, CallWithoutHandlerIsAnErrorNeverASilentSuccess) {
    ScriptFixture script;
    int32_t missing = -1;
    // Looks for any built-in other than UNUSED that has no handler. If every one has a handler,
    // there is nothing to test and the test is skipped.
    for (int32_t i = 0; i < kBuiltinCount && missing < 0; ++i)
        if (i != kUnusedBuiltin && script.engine.HandlerOf(i) == nullptr) missing = i;
    if (missing < 0) GTEST_SKIP() << "every built-in has its handler";
    script.Load({"x"});
    ArgList args;
    Variant result;
    // The call must fail, show exactly one box naming the built-in, and put the engine into
    // Ending.
    EXPECT_NE(CallBuiltin(script.engine, missing, args, result), 0);
    ASSERT_EQ(script.host.boxes.size(), 1u);
    EXPECT_NE(script.host.boxes[0].text.find(std::string(BuiltinName(missing))), std::string::npos);
    EXPECT_EQ(script.engine.state, EngineState::Ending);
}

// The result arrives holding the string "old" and @error arrives as 9. CallBuiltin turns them into
// the number 1 and 0 before SetError runs, and SetError then sets @error to 4.
TEST(BuiltinDispatchTest, ResultStartsAsOneAndErrorAsZero) {
    ScriptFixture script;
    script.Load({"x"});
    script.engine.errorCode = 9;
    ArgList args;
    args.Append(Variant::FromInt(4));
    Variant result = Variant::FromString("old");
    ASSERT_EQ(CallBuiltin(script.engine, FindBuiltin("SetError"), args, result), 0);
    EXPECT_TRUE(result.IsNumber());
    EXPECT_EQ(result.AsInt(), 1);
    EXPECT_EQ(script.engine.errorCode, 4);
}

}  // namespace
