/*
 * Runs short scripts through ScriptFixture and checks how assignment and declaration behave: the
 * exit code set by `Exit`, the error message, the column of its marker and the line the run
 * stopped on. A few tests skip the fixture's run and call Tokenize, ExecuteDeclaration and
 * ExecuteAssignment directly, so they can enter and leave a scope around them. Others set
 * engine.invokeUserFunction to a function that changes $a while the right side is being worked
 * out. The last test runs each append script twice, once as written and once with the right side
 * in brackets, and expects the same outcome from both.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/Assignment.h"

using namespace kestro;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

// One script and the exit code it must end with; every case runs in a fresh fixture.
struct ScriptCase {
    std::vector<std::string> lines;
    int exitCode;
};

// Scripts that end with `Exit value`, so the value shows as the exit code.
const ScriptCase kValueCases[] = {
    {{"$A = 1", "Exit $a"}, 1},
    {{"$n = $n + 1", "$n = $n + 1", "Exit $n"}, 2},
    {{"$x = 3", "Dim $x", "Exit $x"}, 3},
    {{"Dim $a[3]", "Exit $a[2] + 5"}, 5},
    {{"Dim $m[2][3]", "$m[1][2] = 7", "Exit $m[1][2] * 10 + $m[0][0]"}, 70},
    {{"Dim $a[3]", "$a[1.9] = 4", "$a[\"2\"] = 6", "Exit $a[1] + $a[2]"}, 10},
    {{"Dim $a[3]", "$a[0] = 2", "$a[2] = 8", "Exit $a[$a[0]]"}, 8},
    {{"Dim $a[2]", "$a[0] = 1", "$copy = $a", "$copy[0] = 9", "Exit $a[0] * 10 + $copy[0]"}, 19},
    {{"Dim $a[2]", "$a = 5", "Exit $a"}, 5},
    {{"Dim $a[2]", "$a[1] = 3", "Dim $a[4]", "Exit $a[1] + UBound($a)"}, 4},
    {{"Dim $a[5]", "$a[1] = 3", "$a[1] = SetError(0) + UBound($a)", "Exit $a[1]"}, 6},
};

// Each value case must finish with no error message and with its expected exit code.
TEST(AssignmentTest, Values) {
    for (const ScriptCase& c : kValueCases) {
        SCOPED_TRACE(c.lines.back());
        ScriptFixture script;
        script.Run(c.lines);
        EXPECT_EQ(script.ErrorMessage(), "");
        EXPECT_EQ(script.engine.exitCode, c.exitCode);
    }
}

struct ErrorCase {
    std::vector<std::string> lines;
    Msg message;
    int column;  // -1: no marker
};

// Columns count from zero. Range errors mark the last subscript written: in `$a[2][0] = 5` that is
// column 6, even though the first subscript is the one out of range. The three ArrayTooLarge cases
// have no marker. For 65536 by 65536, the product 2^32 would be zero in 32-bit arithmetic, and the
// case must still fail.
const ErrorCase kErrorCases[] = {
    {{"$q = 1", "$x = $y"}, Msg::UndeclaredVariable, 5},
    {{"$b[0] = 1"}, Msg::DimBeforeAssign, 0},
    {{"$b = 1", "$b[0] = 1"}, Msg::ExpectedEquals, 2},
    {{"$b = 1", "$x = $b[0]"}, Msg::SubscriptOnNonArray, 7},
    {{"$x 5"}, Msg::ExpectedEquals, 3},
    {{"$x"}, Msg::ExpectedEquals, 2},
    {{"$x = 1 2"}, Msg::ExpressionError, 5},
    {{"$x = (1) 2"}, Msg::ExpressionError, 5},
    {{"$x = 1 Then"}, Msg::TextAfterStatement, 7},
    {{"$x = 1 + (2"}, Msg::MissingRightParen, 5},
    {{"Dim $a[3]", "$x = $a[3]"}, Msg::SubscriptRange, 8},
    {{"Dim $a[3]", "$x = $a[-1]"}, Msg::SubscriptRange, 8},
    {{"Dim $a[2][3]", "$a[2][0] = 5"}, Msg::SubscriptRange, 6},
    {{"Dim $m[2][3]", "$x = $m[1]"}, Msg::SubscriptRange, 8},
    {{"Dim $m[2][3]", "$m[1][2][0] = 1"}, Msg::SubscriptRange, 9},
    {{"Dim $a[3]", "$x = $a[1"}, Msg::SubscriptFormat, 8},
    {{"Dim $a[3]", "$a[1 2] = 1"}, Msg::ExpressionError, 3},
    {{"Dim $a[3]", "$a[1] = 1 ]"}, Msg::TextAfterStatement, 10},
    // Subscript errors come before the right side runs.
    {{"Dim $a[3]", "$a[5] = $nope"}, Msg::SubscriptRange, 3},
    {{"Dim"}, Msg::NoDeclarationVariable, 0},
    {{"  Global 5"}, Msg::NoDeclarationVariable, 2},
    {{"Dim $x = 5"}, Msg::SubscriptFormat, 7},
    {{"Dim $c[0]"}, Msg::SubscriptFormat, 7},
    {{"Dim $c[-1]"}, Msg::SubscriptFormat, 7},
    {{"Dim $c[2"}, Msg::SubscriptFormat, 7},
    {{"Dim $c[2][3 4]"}, Msg::ExpressionError, 10},
    {{"Dim $c[2] $d"}, Msg::TextAfterStatement, 10},
    {{"Dim $c[5000][5000]"}, Msg::ArrayTooLarge, -1},
    {{"Dim $big[4097][4096]"}, Msg::ArrayTooLarge, -1},
    {{"Dim $huge[65536][65536]"}, Msg::ArrayTooLarge, -1},
};

// Every error case fails on its last line. currentLine counts from 1, so it must equal the number
// of lines.
TEST(AssignmentTest, Errors) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.lines.back());
        ScriptFixture script;
        script.Run(c.lines);
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), c.column);
        EXPECT_EQ(script.engine.frame.currentLine, static_cast<int32_t>(c.lines.size()));
    }
}

// Sixty-three sizes of 1 and a last size of 2 give UBound($a, 0) = 64 dimensions and UBound($a,
// 64) = 2. With the written element 5, the exit code is 64 + 2 + 5 = 71.
TEST(AssignmentTest, SixtyFourDimensionsAreAllowed) {
    std::string line = "Dim $a";
    for (int i = 0; i < 63; ++i) line += "[1]";
    line += "[2]";
    std::string write = "$a";
    for (int i = 0; i < 64; ++i) write += i == 63 ? "[1]" : "[0]";
    ScriptFixture script;
    script.Run({line, write + " = 5", "Exit UBound($a, 0) + UBound($a, 64) + " + write.substr(0)});
    EXPECT_EQ(script.ErrorMessage(), "");
    EXPECT_EQ(script.engine.exitCode, 71);
}

// A 65th size is refused as TooManySubscripts, with the marker on its "1", two characters before
// the end of the line.
TEST(AssignmentTest, SixtyFiveSizesAreTooMany) {
    std::string line = "Dim $c";
    for (int i = 0; i < 65; ++i) line += "[1]";
    ScriptFixture script;
    script.Run({line});
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::TooManySubscripts));
    EXPECT_EQ(script.MarkerColumn(), static_cast<int>(line.size()) - 2);
}

// Reading with 65 subscripts is reported as SubscriptRange, not TooManySubscripts, with the marker
// on the last subscript.
TEST(AssignmentTest, SixtyFiveSubscriptsAreOutOfRange) {
    std::string read = "$x = $a";
    for (int i = 0; i < 65; ++i) read += "[0]";
    ScriptFixture script;
    script.Run({"Dim $a[1]", read});
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::SubscriptRange));
    EXPECT_EQ(script.MarkerColumn(), static_cast<int>(read.size()) - 2);
}

// $b took its copy while $a was still an array, so $b stays an array after $a becomes the plain
// "y".
TEST(AssignmentTest, ArrayAssignedAPlainValueStopsBeingAnArray) {
    ScriptFixture script;
    script.Run({"Dim $a[2]", "$a[0] = \"x\"", "$b = $a", "$a = \"y\""});
    ASSERT_EQ(script.ErrorMessage(), "");
    EXPECT_FALSE(script.Var("a")->IsArray());
    EXPECT_EQ(script.Var("a")->AsString(), "y");
    ASSERT_TRUE(script.Var("b")->IsArray());
}

// $v = 8 is made before EnterScope, so it belongs to the outer scope. Inside the scope, `Local $v`
// makes a new $v that reads 0, `Global $w[2]` reaches the outer scope, and `$z = 1` makes a local.
// After LeaveScope the old $v reads 8 again, $w is still there and $z is gone. Tokenize returns
// false on success, and both Execute calls return 0.
TEST(AssignmentTest, DeclarationsFollowTheirScope) {
    ScriptFixture script;
    script.Load({"Local $v", "Global $w[2]", "$v = 1"});
    VariableTable& table = script.engine.variables;
    table.Assign("v", Variant::FromInt(8), ScopeMode::Any);
    table.EnterScope();
    TokenList tokens;
    ASSERT_FALSE(Tokenize(script.engine, "Local $v", tokens));
    ASSERT_EQ(ExecuteDeclaration(script.engine, tokens, ScopeMode::LocalOnly), 0);
    EXPECT_EQ(table.Find("v", ScopeMode::Any)->AsInt(), 0);  // a new local
    ASSERT_FALSE(Tokenize(script.engine, "Global $w[2]", tokens));
    ASSERT_EQ(ExecuteDeclaration(script.engine, tokens, ScopeMode::GlobalOnly), 0);
    ASSERT_FALSE(Tokenize(script.engine, "$z = 1", tokens));
    VariableRef z{MakeVariableName("z"), 0, {}};
    SelfAppend append;
    ASSERT_EQ(ExecuteAssignment(script.engine, tokens, z, append), 0);
    table.LeaveScope();
    EXPECT_EQ(table.Find("v", ScopeMode::Any)->AsInt(), 8);
    ASSERT_NE(table.Find("w", ScopeMode::Any), nullptr);
    EXPECT_TRUE(table.Find("w", ScopeMode::Any)->IsArray());
    EXPECT_EQ(table.Find("z", ScopeMode::Any), nullptr);  // it was local to the call
}

TEST(AssignmentTest, FullTableIsAFatalErrorOfItsOwn) {
    ScriptFixture script;
    for (size_t i = 0; i < kMaxVariables; ++i)
        script.engine.variables.Assign("v" + std::to_string(i), Variant(), ScopeMode::Any);
    script.Run({"$v1 = 2", "$new = 1", "Exit 3"});
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::TooManyVariables));
    EXPECT_EQ(script.MarkerColumn(), -1);
    EXPECT_EQ(script.engine.frame.currentLine, 2);
    EXPECT_EQ(script.engine.exitCode, 0);
    EXPECT_EQ(script.Var("v1")->AsInt(), 2);
}

}  // namespace

namespace {

// A user function `f()` whose body re-dimensions $a to one element, or
// assigns it a plain value, and returns 5.
template <bool kReplace>
int ChangeA(Engine& engine, const CallSite&, Variant& out) {
    // Stands in for the body of f(): it replaces $a with the integer 1, or re-dimensions $a to one
    // element, then returns 5 with status 0.
    Variant* a = engine.variables.Find("a", ScopeMode::Any);
    if (kReplace) {
        a->SetInt(1);
    } else {
        SubscriptList sizes;
        sizes.Push(1);
        a->Dimension(sizes);
    }
    out.SetInt(5);
    return 0;
}

// The `Func f()` and `EndFunc` lines declare f; invokeUserFunction runs in place of its body. In
// the kept case $a shrinks to one element, but $a[0] still exists, so it gets 5 and the exit code
// is 5 + 1 * 10 = 15. In each gone case the subscripts are checked again after f() has run: $a[2]
// no longer exists, a plain $a has no elements, and subscript 5 is out of range. The marker lands
// on the subscript.
TEST(AssignmentTest, RightSideThatChangesTheArrayIsWrittenByItsSubscriptsAgain) {
    ScriptFixture kept;
    kept.engine.invokeUserFunction = ChangeA<false>;
    kept.Run({"Dim $a[3]", "$a[0] = f()", "Exit $a[0] + UBound($a) * 10", "Func f()", "EndFunc"});
    EXPECT_EQ(kept.ErrorMessage(), "");
    EXPECT_EQ(kept.engine.exitCode, 15);

    const struct { UserFunctionCaller change; const char* line; int column; } gone[] = {
        {ChangeA<false>, "$a[2] = f()", 3},
        {ChangeA<true>, "$a[0] = f()", 3},
        {ChangeA<false>, "$x = $a[f()]", 8},
    };
    for (const auto& c : gone) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        script.engine.invokeUserFunction = c.change;
        script.Run({"Dim $a[3]", c.line, "Func f()", "EndFunc"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::SubscriptRange));
        EXPECT_EQ(script.MarkerColumn(), c.column);
    }
}

// `$s = $s & part...` appends to $s in place. Each script runs as written
// and with its last line's right side in brackets, which the in-place form
// does not take: both must end with the same value of $s and the same
// error, if any.
TEST(AssignmentTest, AppendingInPlaceGivesWhatTheExpressionGives) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        const char* expected;
        int column = -2;  // of the error's marker; -2: no error box
    } cases[] = {
        {"texts, numbers and a macro",
         {"$s = 'a'", "$n = 2.5", "For $i = 1 To 3", "$s = $s & 'b' & $i & $n & @CRLF", "Next"},
         "ab12.5\r\nb22.5\r\nb32.5\r\n"},
        {"a number becomes text", {"$s = 5", "$s = $s & 1.5 & 'x'"}, "51.5x"},
        {"an array part adds nothing", {"Dim $a[2]", "$s = 5", "$s = $s & $a", "$s = $s & $a & 'z'"}, "5z"},
        {"the variable itself as a part", {"$s = 'ab'", "$s = $s & $s & 'c'"}, "ababc"},
        {"through a reference", {"Func f(ByRef $p)", "$p = $p & $q & '.'", "EndFunc", "$q = 'x'", "f($q)", "$s = $q"},
         "xx."},
        {"a failing part leaves it", {"$s = 'a'", "$s = $s & 'b' & $nosuch"}, "a", 16},
        {"an unknown macro", {"$s = 'a'", "$s = $s & @NoSuchMacro"}, "a", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> bracketed = c.lines;
        // The line that appends to $s or $p is the one to bracket.
        for (std::string& line : bracketed) {
            // Brackets only a line that assigns from a variable and uses `&`. For example `$s = $s
            // & 'b'` becomes `$s = ($s & 'b')`; `For $i = 1 To 3` and `$s = $q` are left as
            // written.
            size_t equals = line.find(" = $");
            if (equals != std::string::npos && line.find(" & ") != std::string::npos) {
                line.insert(equals + 3, "(");
                line += ")";
            }
        }
        ScriptFixture inPlace;
        ScriptFixture general;
        inPlace.Run(c.lines);
        general.Run(bracketed);
        // Both runs must report the same error, but only the in-place run's marker column is
        // compared with the case's column.
        EXPECT_EQ(inPlace.ErrorMessage(), general.ErrorMessage());
        ASSERT_NE(inPlace.Var("s"), nullptr);
        EXPECT_EQ(inPlace.MarkerColumn(), c.column);
        EXPECT_EQ(inPlace.Var("s")->AsString(), c.expected);
        EXPECT_EQ(general.Var("s")->AsString(), c.expected);
        // The kind must match as well as the text: in "a number becomes text", $s starts as the
        // number 5 and must end as the string "51.5x" in both runs.
        EXPECT_EQ(inPlace.Var("s")->IsString(), general.Var("s")->IsString());
    }
}

}  // namespace
