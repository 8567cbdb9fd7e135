// Scripts run through the pre-scan and the execution loop on a headless
// host: blocks, loops, user functions and the end of the run.
#include <gtest/gtest.h>


#include "LargeStack.h"
#include "ScriptFixture.h"
#include "engine/PreScan.h"
#include "engine/UserFunctions.h"

using namespace kestro;
using kestro::test::RunOnStackOf;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

// One script run through to its end, and the text one variable must then hold.
struct ValueCase {
    const char* name;
    std::vector<std::string> script;
    const char* variable;
    const char* expected;  // the variable's text
};

// Worked traces. In "elseif order", f(1) logs 1 and fails and f(2) logs 2 and succeeds, so r is
// "2" & "12" = "212". In "for step 0", the body's own $i + 2 moves the loop: 1, 3, 5, and then 7
// ends it. In "loop ends kept", i = 1 gives "1", i = 2 gives "1" and skips 2, and i = 3 gives
// "13", making "1113". In "if and select blocks run again", probe runs 1 + 2 + 3 + 3 = 9 times.
const ValueCase kValueCases[] = {
    {"if else", {"If 0 Then", "$a = 1", "Else", "$a = 2", "EndIf"}, "a", "2"},
    {"if taken skips else", {"If 1 Then", "$a = 1", "Else", "$a = 2", "EndIf"}, "a", "1"},
    {"nested if in skipped branch",
     {"$a = 0", "If 0 Then", "If 1 Then", "$a = 1", "EndIf", "$a = 2", "Else", "$a = $a + 10", "EndIf"}, "a", "10"},
    {"elseif order",
     {"$log = ''", "Func f($n)", "$log = $log & $n", "Return $n = 2", "EndFunc",
      "If f(1) Then", "$r = 1", "ElseIf f(2) Then", "$r = 2", "ElseIf f(3) Then", "$r = 3", "Else", "$r = 4", "EndIf",
      "$r = $r & $log"}, "r", "212"},
    {"single-line ifs nest", {"If 1 Then If 1 Then $x = 5"}, "x", "5"},
    // The block If after the Then keeps its block's lines for its next runs;
    // when the outer test fails, the block's lines run as plain lines.
    {"block if after a then, run again",
     {"$x = 0", "For $i = 1 To 3", "If $i <> 2 Then If $i = 1 Then", "$x = $x + 1", "EndIf", "Next"}, "x", "2"},
    {"false single-line if is not parsed further", {"$x = 1", "If 0 Then $x = 2 $y"}, "x", "1"},
    {"select first true case",
     {"$n = 2", "Select", "Case $n = 1", "$r = 'one'", "Case $n = 2", "$r = 'two'", "Case Else", "$r = 'else'", "EndSelect"},
     "r", "two"},
    {"case else first wins",
     {"Select", "Case Else", "$r = 'else'", "Case 1", "$r = 'one'", "EndSelect"}, "r", "else"},
    {"select nested in matched case",
     {"Select", "Case 1", "Select", "Case 0", "$r = 'x'", "Case 1", "$r = 'inner'", "EndSelect", "Case 1",
      "$r = 'outer2'", "EndSelect"}, "r", "inner"},
    {"select without match", {"$r = 0", "Select", "Case 0", "$r = 1", "EndSelect", "$r = $r + 5"}, "r", "5"},
    {"while", {"$i = 0", "$s = ''", "While $i < 3", "$i = $i + 1", "$s = $s & $i", "Wend"}, "s", "123"},
    {"while 0", {"$r = 1", "While 0", "$r = 2", "Wend"}, "r", "1"},
    {"for up", {"$s = ''", "For $i = 1 To 3", "$s = $s & $i", "Next", "$s = $s & $i"}, "s", "1234"},
    {"for not run", {"$s = ''", "For $i = 3 To 1", "$s = $s & $i", "Next", "$s = $s & '.' & $i"}, "s", ".3"},
    {"for down", {"$s = ''", "For $i = 3 To 1 Step -1", "$s = $s & $i", "Next", "$s = $s & $i"}, "s", "3210"},
    {"for step 2", {"$s = ''", "For $i = 1 To 10 Step 2", "$s = $s & $i", "Next"}, "s", "13579"},
    {"for step 0", {"$s = ''", "For $i = 1 To 5 Step 0", "$s = $s & $i", "$i = $i + 2", "Next"}, "s", "135"},
    {"for limit evaluated once",
     {"$n = 3", "$s = ''", "For $i = 1 To $n", "$n = 10", "$s = $s & $i", "Next"}, "s", "123"},
    {"do until once", {"$n = 0", "Do", "$n = $n + 1", "Until 1"}, "n", "1"},
    {"exitloop in if", {"For $i = 1 To 10", "If $i = 3 Then", "ExitLoop", "EndIf", "Next", "$r = $i"}, "i", "3"},
    {"exitloop 2",
     {"$s = ''", "For $i = 1 To 3", "For $j = 1 To 3", "$s = $s & $j", "If $j = 2 Then ExitLoop 2", "Next", "Next",
      "$s = $s & $i"}, "s", "121"},
    {"exitloop 0",
     {"$s = ''", "While 1", "While 1", "ExitLoop 0", "Wend", "Wend", "$s = 'out'"}, "s", "out"},
    {"exitloop -1", {"$s = ''", "For $i = 1 To 2", "ExitLoop -1", "$s = $s & $i", "Next"}, "s", "12"},
    {"continueloop in for", {"$s = ''", "For $i = 1 To 4", "If $i = 2 Then ContinueLoop", "$s = $s & $i", "Next"},
     "s", "134"},
    {"continueloop in do", {"$n = 0", "Do", "$n = $n + 1", "ContinueLoop", "$n = 100", "Until $n >= 3"}, "n", "3"},
    {"function and return", {"Func add($a, $b)", "Return $a + $b", "EndFunc", "$r = add(2, 3)"}, "r", "5"},
    {"function without return gives 0", {"Func f()", "$x = 1", "EndFunc", "$r = f()"}, "r", "0"},
    {"inner call result is returned",
     {"Func g()", "Return 7", "EndFunc", "Func f()", "$r = g()", "EndFunc", "$q = f()"}, "q", "7"},
    {"call returns 1", {"Func f()", "EndFunc", "$r = Call('f')"}, "r", "1"},
    {"call of a missing function", {"$r = Call('nosuch') & @error"}, "r", "11"},
    {"recursion", {"Func fact($n)", "If $n <= 1 Then Return 1", "Return $n * fact($n - 1)", "EndFunc",
                   "$r = fact(10)"}, "r", "3628800"},
    {"byref variable", {"Func inc(ByRef $v)", "$v = $v + 1", "EndFunc", "$x = 4", "inc($x)"}, "x", "5"},
    {"byref element",
     {"Func inc(ByRef $v)", "$v = $v + 1", "EndFunc", "Dim $a[3]", "$a[2] = 8", "inc($a[2])", "$r = $a[2]"}, "r", "9"},
    // The body re-dimensions the array whose element it holds.
    {"byref element after the array shrank",
     {"Func f(ByRef $v)", "Dim $a[1]", "$v = 5", "EndFunc", "Dim $a[3]", "f($a[2])", "$r = UBound($a)"}, "r", "1"},
    {"byref element after the array grew",
     {"Func f(ByRef $v)", "Dim $a[5]", "$v = 5", "EndFunc", "Dim $a[3]", "f($a[2])", "$r = $a[2]"}, "r", "5"},
    {"return from loops keeps caller blocks",
     {"Func f()", "If 1 Then", "While 1", "Return 3", "Wend", "EndIf", "EndFunc",
      "$s = ''", "For $i = 1 To 2", "If 1 Then", "$s = $s & f()", "EndIf", "Next"}, "s", "33"},
    {"seterror crosses a call", {"Func f()", "SetError(4)", "EndFunc", "f()", "$r = @error"}, "r", "4"},
    {"globals are visible in functions",
     {"Global $g", "$g = 1", "Func f()", "Return $g", "EndFunc", "$r = f()"}, "r", "1"},
    {"function called before its Func line", {"$r = f()", "Func f()", "Return 'early'", "EndFunc"}, "r", "early"},
    {"for in recursion", {"Func f($d)", "Local $s", "$s = ''", "For $i = 1 To 2", "$s = $s & $d",
                          "If $d < 2 Then $s = $s & '(' & f($d + 1) & ')'", "Next", "Return $s", "EndFunc",
                          "$r = f(1)"}, "r", "1(22)1(22)"},
    {"unused fails silently", {"$r = 1", "UNUSED(1)", "$r = 2"}, "r", "2"},
    {"sleep", {"Sleep(50)", "$r = 1"}, "r", "1"},
    // A line that runs again must find what its names mean now: a local the
    // first time, the global made since the second time.
    {"same line, local then global",
     {"Func f($n)", "$x = $n", "Return $x", "EndFunc", "$a = f(1)", "$x = 10", "$b = f(2)", "$r = $a & $b & $x"},
     "r", "122"},
    // A name's meaning changes with the locals of its level: a local made
    // after a line found the global, and a local gone with its call.
    {"same line, global then a local made since",
     {"Func f()", "$s = ''", "For $i = 1 To 2", "$s = $s & $g", "If $i = 1 Then Local $g", "If $i = 1 Then $g = 'L'",
      "Next", "Return $s", "EndFunc", "$g = 'G'", "$r = f()"},
     "r", "GL"},
    {"same line, a local of one call gone in the next",
     {"Func f()", "If $flag Then Local $x", "If $flag Then $x = 'L'", "Return $x", "EndFunc", "$x = 'G'",
      "$flag = 1", "$r = f() & f()", "$flag = 0", "$r = $r & f()", "$flag = 1", "$r = $r & f()"},
     "r", "LLGL"},
    {"same line at every depth of a recursion",
     {"Func down($n)", "Local $here", "$here = $n", "If $n > 0 Then down($n - 1)", "$r = $r & $here", "EndFunc",
      "$r = ''", "down(3)"},
     "r", "0123"},
    // Each level of a recursion changes the global its caller reads next.
    {"recursion changes a global its caller reads",
     {"Func r($k)", "$g = $k", "If $k > 0 Then r($k - 1)", "$s = $s & $g", "EndFunc", "Global $g", "$s = ''",
      "r(2)", "$t = $g"},
     "s", "000"},
    // A global made inside a function is the global every later line finds.
    {"global made inside a function",
     {"Func mk()", "Global $made", "$made = 7", "EndFunc", "Func rd()", "Return $made", "EndFunc", "mk()",
      "$r = rd() & $made"},
     "r", "77"},
    // Blocks run again visit only their branch lines, with the same
    // conditions evaluated in the same order as a full scan.
    {"if and select blocks run again",
     {"Func probe($v)", "$calls = $calls + 1", "Return $v", "EndFunc", "$calls = 0", "$r = ''",
      "For $i = 1 To 4",
      "If $i = 1 Then", "$r = $r & 'a'", "ElseIf probe($i = 2) Then", "$r = $r & 'b'",
      "ElseIf probe($i = 3) Then", "$r = $r & 'c'", "If $i = 3 Then", "$r = $r & '!'", "Else", "EndIf",
      "Else", "$r = $r & 'd'", "EndIf",
      "Select", "Case probe($i < 3)", "$r = $r & 'x'", "Select", "Case 1", "EndSelect", "Case Else",
      "$r = $r & 'y'", "EndSelect",
      "Next", "$r = $r & $calls"},
     "r", "axbxc!ydy9"},
    // `$v = $v & ...` joins in place only when nothing on the right can
    // change $v: a call sees and changes the old value as with a copy.
    {"joining to a variable in place",
     {"Func f()", "$s = 'X'", "Return 'y'", "EndFunc", "Dim $a[2]", "$r = ''", "For $i = 1 To 2", "$s = 'a'",
      "$s = $s & $s & 'b'", "$s = $s & f()", "$n = 5", "$n = $n & 'x'", "$a = $a & 'x'",
      "$r = $r & $s & $n & IsArray($a) & ';'", "Next"},
     "r", "aaby5x1;aaby5x1;"},
    {"loop ends kept across runs of the loop",
     {"$r = ''", "For $i = 1 To 3", "$j = 0", "While $j < $i", "$j = $j + 1", "If $j = 2 Then ContinueLoop",
      "$r = $r & $j", "Wend", "Next"},
     "r", "1113"},
};

// After each clean run the loop depth is back to zero and the end of the run has been seen.
TEST(EngineTest, ScriptsComputeTheirValues) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        ScriptFixture script;
        ASSERT_TRUE(script.Run(c.script)) << script.ErrorMessage();
        EXPECT_EQ(script.ErrorMessage(), "");
        Variant* value = script.Var(c.variable);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->AsString(), c.expected);
        EXPECT_EQ(script.engine.loopDepth, 0);
        EXPECT_TRUE(script.engine.quitSeen);
    }
}

// For a pre-scan error Run returns false; errors found while running still let Run return true.
// Lines count from 1 and columns from 0: in "Func f(1)", column 7 is the "1".
struct ErrorCase {
    const char* name;
    std::vector<std::string> script;
    Msg message;
    int32_t line;    // index of the line the box names
    int32_t column;  // -1: no marker
    bool prescan;
};

// Pre-scan cases cover nesting, where Func may stand, and names, which clash in any case, as Foo
// and foo do. The other cases fail only when their line runs. Loop counts do not cross a call, so
// ExitLoop 2 inside f fails even though the caller's While encloses it. A body run by Call has no
// $a, and f cannot see g's Local.
const ErrorCase kErrorCases[] = {
    {"if without then", {"$a = 1", "If $a", "EndIf"}, Msg::IfWithoutThen, 2, -1, true},
    {"badly nested", {"While 1", "If $x Then", "Wend", "EndIf"}, Msg::WendWithoutWhile, 3, -1, true},
    {"else outside if", {"While 1", "Else", "Wend"}, Msg::ElseWithoutIf, 2, -1, true},
    {"case outside select", {"Case 1"}, Msg::CaseWithoutSelect, 1, -1, true},
    {"exitloop in function body", {"Func f()", "ExitLoop", "EndFunc"}, Msg::LoopControlOutsideLoop, 2, -1, true},
    {"func inside while", {"While 1", "Func f()", "EndFunc", "Wend"}, Msg::WhileWithoutWend, 2, -1, true},
    {"missing endfunc", {"Func f()", "$x = 1"}, Msg::FuncWithoutEndFunc, 2, -1, true},
    {"unclosed for", {"For $i = 1 To 2"}, Msg::ForWithoutNext, 1, -1, true},
    {"unclosed do", {"Do", "While 1"}, Msg::DoWithoutUntil, 2, -1, true},
    {"stray endfunc", {"EndFunc"}, Msg::FuncWithoutEndFunc, 1, -1, true},
    {"two params without comma", {"Func f($a $b)", "EndFunc"}, Msg::BadFunc, 1, -1, true},
    {"text after declaration", {"Func f($a) x", "EndFunc"}, Msg::TextAfterStatement, 1, -1, true},
    {"duplicate name", {"Func Foo()", "EndFunc", "Func foo()", "EndFunc"}, Msg::DuplicateFunction, 3, -1, true},
    {"builtin name", {"Func MsgBox()", "EndFunc"}, Msg::BadFunc, 1, -1, true},
    {"bad parameter", {"Func f(1)", "EndFunc"}, Msg::BadFunc, 1, 7, true},
    {"too many else", {"If 0 Then", "Else", "Else", "EndIf"}, Msg::TooManyElse, 3, -1, false},
    {"text after else", {"If 1 Then", "Else $x = 1", "EndIf"}, Msg::TextAfterStatement, 2, 5, false},
    {"elseif without then", {"If 0 Then", "ElseIf 1", "EndIf"}, Msg::IfWithoutThen, 2, 8, false},
    {"select without case", {"Select", "EndSelect"}, Msg::SelectWithoutEnd, 1, -1, false},
    {"text after case", {"Select", "Case 1 2", "EndSelect"}, Msg::ExpressionError, 2, 5, false},
    {"text after case else", {"Select", "Case Else 2", "EndSelect"}, Msg::TextAfterStatement, 2, 10, false},
    {"for without variable", {"For 1 = 1 To 2", "Next"}, Msg::BadFor, 1, 4, false},
    {"for without to", {"For $i = 1 2", "Next"}, Msg::ExpressionError, 1, 9, false},
    {"for without equals", {"For $i 1 To 2", "Next"}, Msg::BadFor, 1, 7, false},
    {"continueloop with count", {"While 1", "ContinueLoop 1", "Wend"}, Msg::TextAfterStatement, 2, 13, false},
    {"continueloop outside loop", {"If 1 Then ContinueLoop"}, Msg::LoopControlOutsideLoop, 1, -1, false},
    {"exitloop past the function's loops",
     {"Func f()", "While 1", "ExitLoop 2", "Wend", "EndFunc", "While 1", "f()", "Wend"},
     Msg::LoopControlOutsideLoop, 3, -1, false},
    {"wend in function without loop", {"Func f()", "If 1 Then Wend", "EndFunc", "While 1", "f()", "Wend"},
     Msg::LoopControlOutsideLoop, 2, -1, false},
    {"too few arguments", {"Func add($a, $b)", "EndFunc", "add(2)"}, Msg::ParameterCount, 3, 0, false},
    {"too many arguments", {"Func add($a, $b)", "EndFunc", "add(2, 3, 4)"}, Msg::ParameterCount, 3, 10, false},
    {"byref of a number", {"Func inc(ByRef $v)", "EndFunc", "inc(5)"}, Msg::ExpectedVariable, 3, 4, false},
    {"byref of an expression", {"Func inc(ByRef $v)", "EndFunc", "$x = 1", "inc($x + 1)"}, Msg::ExpectedVariable, 4, 7,
     false},
    {"byref of undeclared", {"Func inc(ByRef $v)", "EndFunc", "inc($nosuch)"}, Msg::UndeclaredVariable, 3, 4, false},
    {"byref element out of range", {"Func f(ByRef $v)", "EndFunc", "Dim $a[3]", "f($a[3])"}, Msg::SubscriptRange, 4, 5,
     false},
    {"unknown function", {"nosuch(1)"}, Msg::UnknownFunction, 1, 0, false},
    {"call without bracket", {"Func f()", "EndFunc", "  f 1"}, Msg::FunctionCallParse, 3, 2, false},
    {"text after return", {"Func f()", "Return 1 Then", "EndFunc", "f()"}, Msg::TextAfterStatement, 2, 9, false},
    {"parameter used through Call", {"Func f($a)", "Return $a", "EndFunc", "Call('f')"}, Msg::UndeclaredVariable, 2, 7,
     false},
    {"caller local hidden", {"Func f()", "Return $loc", "EndFunc", "Func g()", "Local $loc", "Return f()", "EndFunc",
                             "g()"}, Msg::UndeclaredVariable, 2, 7, false},
    {"text after call", {"UBound(1) 2"}, Msg::TextAfterStatement, 1, 10, false},
    {"then keyword first", {"Then $x = 1"}, Msg::InvalidKeyword, 1, -1, false},
    // Reached only on the second run of the block.
    {"elseif failing on a later run", {"For $i = 1 To 2", "If $i = 1 Then", "$x = 0", "ElseIf $nosuch Then", "EndIf", "Next"},
     Msg::UndeclaredVariable, 4, 7, false},
    {"case failing on a later run",
     {"For $i = 1 To 2", "Select", "Case $i = 1", "Case $nosuch", "EndSelect", "Next"}, Msg::UndeclaredVariable, 4, 5,
     false},
};

TEST(EngineTest, ErrorsNameTheirLineAndPlace) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        ScriptFixture script;
        EXPECT_EQ(script.Run(c.script), !c.prescan);
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), c.column);
        EXPECT_EQ(script.BoxLine(), c.line);
    }
}

// The parts joined in place are all evaluated before $v changes: a part
// that fails leaves $v as it was.
TEST(EngineTest, FailingPartLeavesTheJoinedVariable) {
    // With i = 1, $a[1] reads as "0", so $s becomes "ab0". With i = 2 the subscript $i, at column
    // 19, is out of range, and $s must still be "ab0" rather than "ab0ab".
    ScriptFixture script;
    script.Run({"Dim $a[2]", "$s = 'a'", "For $i = 1 To 2", "$s = $s & 'b' & $a[$i]", "Next"});
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::SubscriptRange));
    EXPECT_EQ(script.MarkerColumn(), 19);
    EXPECT_EQ(script.Var("s")->AsString(), "ab0");
}

// f(0) recurses to f(3), whose line fails. Each level unwinds: $r keeps 0, $after never runs, one
// close is posted, and the call and loop depths are back to zero.
TEST(EngineTest, ErrorInsideAFunctionEndsEveryLoop) {
    ScriptFixture script;
    script.Run({"Func f($n)", "If $n = 3 Then $x = $nosuch", "Return f($n + 1)", "EndFunc", "$r = 0", "$r = f(0)",
                "$after = 1"});
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::UndeclaredVariable));
    EXPECT_EQ(script.Var("after"), nullptr);
    // The assignment that called f() did not complete.
    EXPECT_EQ(script.Var("r")->AsInt(), 0);
    EXPECT_EQ(script.engine.loopDepth, 0);
    EXPECT_EQ(script.host.closesPosted, 1);
    EXPECT_EQ(script.engine.callDepth, 0);
}

// Each level adds 1 to what the one below returns, and the deepest returns 0. The result therefore
// equals the count $n started from, kMaxCallDepth - 1.
TEST(EngineTest, DeepRecursionUpToTheLimitWorks) {
    RunOnStackOf(512, [] {
        ScriptFixture script;
        // Parameters would take a variable slot per call.
        std::string depth = std::to_string(kMaxCallDepth - 1);
        script.Run({"Func down()", "If $n = 0 Then Return 0", "$n = $n - 1", "Return 1 + down()", "EndFunc",
                    "$n = " + depth, "$r = down()"});
        EXPECT_EQ(script.ErrorMessage(), "");
        EXPECT_EQ(script.Var("r")->AsString(), depth);
    });
}

// Each call's parameters are its own: read after deeper calls have bound
// theirs, and shared through ByRef down a chain. They count as variables, so
// a function of one parameter recursing without end meets the limit of
// 1024 variables before the call-depth limit.
TEST(EngineTest, ParametersBelongToTheirCall) {
    // sum(300, 0) adds 300 + 299 + ... + 1 = 45150, each level reading its own $n after the deeper
    // calls. addDown adds 0 through 100 into $total through ByRef: 5050.
    RunOnStackOf(512, [] {
        ScriptFixture script;
        script.Run({"Func sum($n, $unused)", "If $n = 0 Then Return 0", "Return sum($n - 1, $n) + $n", "EndFunc",
                    "Func addDown(ByRef $t, $k)", "If $k > 0 Then addDown($t, $k - 1)", "$t = $t + $k", "EndFunc",
                    "$r = sum(300, 0)", "$total = 0", "addDown($total, 100)"});
        EXPECT_EQ(script.ErrorMessage(), "");
        EXPECT_EQ(script.Var("r")->AsInt(), 45150);
        EXPECT_EQ(script.Var("total")->AsInt(), 5050);
    });
    {
        // A body run by Call binds no parameters: there its line finds the
        // global of the parameter's name, and the next call its parameter.
        ScriptFixture script;
        // f('a') appends "a". Call('f') finds the global $p, "g". f('b') appends "b", making
        // "agb".
        script.Run({"Func f($p)", "$seen = $seen & $p", "EndFunc", "$p = 'g'", "$seen = ''", "f('a')", "Call('f')",
                    "f('b')"});
        EXPECT_EQ(script.ErrorMessage(), "");
        EXPECT_EQ(script.Var("seen")->AsString(), "agb");
    }
    RunOnStackOf(512, [] {
        ScriptFixture script;
        // Each call binds one more parameter. When the table is full, $deepest holds the number of
        // the last call that could bind its parameter.
        script.Run({"Func f($n)", "$deepest = $n", "f($n + 1)", "EndFunc", "$deepest = 0", "f(1)"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::TooManyVariables));
        // The global $deepest and one parameter per call fill the table.
        EXPECT_EQ(script.Var("deepest")->AsInt(), static_cast<int32_t>(kMaxVariables) - 1);
    });
}

TEST(EngineTest, RecursionPastTheLimitIsAnError) {
    RunOnStackOf(512, [] {
        ScriptFixture script;
        script.Run({"Func f()", "f()", "EndFunc", "f()", "$after = 1"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::CallDepth));
        EXPECT_EQ(script.MarkerColumn(), -1);
        EXPECT_EQ(script.BoxLine(), 2);
        EXPECT_EQ(script.Var("after"), nullptr);
        EXPECT_EQ(script.engine.loopDepth, 0);
    });
}

// Exit 4 inside a loop inside f sets the exit code and shows no box. The assignment $x = f() does
// not complete, so $x keeps 1.
TEST(EngineTest, ExitInsideAFunctionSetsTheCodeAndStopsTheCaller) {
    ScriptFixture script;
    script.Run({"Func f()", "While 1", "Exit 4", "Wend", "EndFunc", "$x = 1", "$x = f()", "$after = 1"});
    EXPECT_EQ(script.engine.exitCode, 4);
    EXPECT_EQ(script.Var("x")->AsInt(), 1);
    EXPECT_EQ(script.Var("after"), nullptr);
    EXPECT_TRUE(script.host.boxes.empty());
}

// The kept tokens of a line with a string must not keep an expansion: the
// same line reads the literal text with the option off, and the variable's
// value of the moment, run after run, with it on; so does a literal that is
// a call's whole argument.
TEST(EngineTest, StringLinesFollowTheOptionAndTheEnvironmentEachRun) {
    // Before each statement the hook sets the variable to "e" and the current $k, so each run of
    // the line meets a new value. The option is on only for k = 2 and 3. Those runs must show
    // "<e2>" and "<e3>", while runs 1 and 4 keep the literal text.
    ScriptFixture script;
    script.host.onPump = [&script] {
        Variant* k = script.Var("k");
        setenv("KESTRO_CACHE_TEST", ("e" + (k ? k->AsString() : std::string())).c_str(), 1);
    };
    ASSERT_TRUE(script.Run({"$r = ''", "$u = ''", "For $k = 1 To 4",
                            "KestroSetOption('ExpandEnvStrings', $k = 2 Or $k = 3)",
                            "$r = $r & '<%KESTRO_CACHE_TEST%>'", "$u = $u & StringLower('<%KESTRO_CACHE_TEST%>')",
                            "Next"}));
    unsetenv("KESTRO_CACHE_TEST");
    EXPECT_EQ(script.ErrorMessage(), "");
    EXPECT_EQ(script.Var("r")->AsString(), "<%KESTRO_CACHE_TEST%><e2><e3><%KESTRO_CACHE_TEST%>");
    EXPECT_EQ(script.Var("u")->AsString(), "<%kestro_cache_test%><e2><e3><%kestro_cache_test%>");
}

// The line after Return never runs. The exit code stays 0, and the host is asked once to wait for
// the quit.
TEST(EngineTest, ReturnAtTopLevelEndsTheRun) {
    ScriptFixture script;
    script.Run({"$a = 1", "Return 5", "$a = 2"});
    EXPECT_EQ(script.Var("a")->AsInt(), 1);
    EXPECT_EQ(script.engine.exitCode, 0);
    EXPECT_EQ(script.host.quitWaits, 1);
}

TEST(EngineTest, MessagesArePumpedBeforeEveryStatement) {
    ScriptFixture script;
    script.Run({"$i = 0", "While $i < 10", "$i = $i + 1", "Wend"});
    // 1 + 11 While passes + 10 bodies + 10 Wends, then the pass that finds
    // the end of the script.
    EXPECT_GE(script.host.pumps, 33);
}

// Load skips Run, so the two pre-scan steps are called here. The user-function call is replaced,
// so CloseNow() posts the close instead of running its body. The loop must stop at $i = 5 with no
// box.
TEST(EngineTest, QuitFromTheHostEndsTheRunBetweenStatements) {
    ScriptFixture script;
    script.Load({"$i = 0", "While 1", "$i = $i + 1", "If $i = 5 Then CloseNow()", "Wend", "Func CloseNow()", "EndFunc"});
    ASSERT_TRUE(CheckBlocks(script.engine));
    ASSERT_TRUE(ScanFunctions(script.engine));
    // A host-side close (the tray's exit) arrives while the loop runs.
    script.engine.invokeUserFunction = [](Engine& engine, const CallSite&, Variant&) {
        engine.host.PostCloseToMainWindow();
        return 0;
    };
    RunLoop(script.engine, 1);
    EXPECT_EQ(script.Var("i")->AsInt(), 5);
    EXPECT_TRUE(script.host.boxes.empty());
    EXPECT_EQ(script.engine.state, EngineState::Ending);
}

// Sleep waits in whole passes of 10 ms, taking at least one: 0 and 1 take 10, and 25 takes 30.
TEST(EngineTest, SleepWaitsItsTimeInPassesOf10Ms) {
    const struct { int32_t ms; uint32_t slept; } cases[] = {{50, 50}, {0, 10}, {1, 10}, {25, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        ScriptFixture script;
        script.Run({"Sleep(" + std::to_string(c.ms) + ")"});
        EXPECT_EQ(script.host.clock, c.slept);
        EXPECT_EQ(script.engine.state, EngineState::Ending);
    }
}

// Starting 16 ms before the 32-bit wrap, the clock must end 40 ms later, at 24 after the wrap.
TEST(EngineTest, SleepAcrossTheWrapOfTheMillisecondCounter) {
    ScriptFixture script;
    script.host.clock = 0xFFFFFFF0u;
    script.Run({"Sleep(40)"});
    EXPECT_EQ(script.host.clock, 0xFFFFFFF0u + 40u);
}

// A stand-in for RunWait whose program ends at the third look.
int pollsUntilEnd = 0;
// Counts down the polls: the first two report the program still running, and the third reports it
// ended.
bool ProgramEnded(Engine&, void*) { return --pollsUntilEnd == 0; }
// Records the wait in the frame with the current time and the poll function, switches to RunWait,
// and runs the loop nested until the poll ends it. It then returns 7 as the result.
int FakeRunWait(Engine& engine, ArgList&, Variant& result) {
    pollsUntilEnd = 3;
    engine.frame.wait = Wait{0, engine.host.Milliseconds(), ProgramEnded, nullptr};
    engine.state = EngineState::RunWait;
    RunLoop(engine, 0);
    result.SetInt(7);
    return 0;
}

// Registered under RunWait, the fake is what the script's call reaches. Poll one fails and a pause
// follows, then poll two fails and another pause follows, then poll three ends the wait: 2 × 10 =
// 20 ms.
TEST(EngineTest, RunWaitLooksBeforeEachPauseAndDoesNotPauseAfter) {
    static constexpr BuiltinRegistration kFake[] = {{"RunWait", FakeRunWait}};
    ScriptFixture script;
    script.engine.RegisterBuiltins(kFake);
    script.Run({"$r = RunWait('x')", "$after = $r"});
    EXPECT_EQ(pollsUntilEnd, 0);
    EXPECT_EQ(script.host.clock, 20u);  // two pauses of 10 ms, no WinWaitDelay
    EXPECT_EQ(script.Var("after")->AsInt(), 7);
    EXPECT_TRUE(script.host.boxes.empty());
}

TEST(EngineTest, TooManyFunctionsFailTheScan) {
    std::vector<std::string> lines;
    for (int i = 0; i <= kMaxFunctions; ++i) {
        lines.push_back("Func f" + std::to_string(i) + "()");
        lines.push_back("EndFunc");
    }
    ScriptFixture script;
    EXPECT_FALSE(script.Run(lines));
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::TooManyFunctions));
    EXPECT_EQ(script.BoxLine(), 2 * kMaxFunctions + 1);
}

}  // namespace
