/*
 * Runs the string built-ins through a BuiltinCaller and checks each result's text and kind. Case
 * tables go through one shared check, while the StringSplit and StringStripWS array cases read
 * caller.result directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "system/StringBuiltins.h"

using namespace kestro;
using kestro::test::N;
using kestro::test::S;

namespace {

using Case = test::TextCase;

// Each test gets its own caller, so engine state such as errorCode starts fresh for every test.
class StringBuiltinsTest : public ::testing::Test {
protected:
    void Check(const Case& c) { test::ExpectTextResult(caller, c); }

    // Reads the result's first dimension as strings, element 0 being the count.
    std::vector<std::string> SplitResult() {
        std::vector<std::string> items;
        for (int32_t i = 0; i < caller.result.DimensionSize(1); ++i) {
            SubscriptList at;
            at.Push(i);
            items.push_back(caller.result.Element(at)->AsString());
        }
        return items;
    }

    test::BuiltinCaller caller{StringBuiltins()};
};

}  // namespace

// A negative count acts as a very large unsigned one. StringLeft and StringRight with -1 return
// the whole text, and StringTrimLeft and StringTrimRight with -1 remove it all. StringLen takes a
// number as its text, so -2.5 gives 4. The flag is true where the result is a string. StringMid
// starts at 1: a start of 0 or below gives "", while a count of -1 or one past the end stops at
// the end.
TEST_F(StringBuiltinsTest, SlicingWithUnsignedCounts) {
    const Case cases[] = {
        {"StringLen", {S("abc")}, "3", false},
        {"StringLen", {N(-2.5)}, "4", false},
        {"StringLeft", {S("abc"), N(2)}, "ab", true},
        {"StringLeft", {S("abc"), N(0)}, "", true},
        {"StringLeft", {S("abc"), N(-1)}, "abc", true},
        {"StringLeft", {S("abc"), N(5)}, "abc", true},
        {"StringLeft", {S("abc"), S("2x")}, "ab", true},
        {"StringRight", {S("abc"), N(2)}, "bc", true},
        {"StringRight", {S("abc"), N(0)}, "", true},
        {"StringRight", {S("abc"), N(-1)}, "abc", true},
        {"StringTrimLeft", {S("abc"), N(1)}, "bc", true},
        {"StringTrimLeft", {S("abc"), N(-1)}, "", true},
        {"StringTrimLeft", {S("abc"), N(3)}, "", true},
        {"StringTrimRight", {S("abc"), N(1)}, "ab", true},
        {"StringTrimRight", {S("abc"), N(0)}, "abc", true},
        {"StringTrimRight", {S("abc"), N(-1)}, "", true},
        {"StringMid", {S("abcdef"), N(3), N(2)}, "cd", true},
        {"StringMid", {S("abcdef"), N(0), N(2)}, "", true},
        {"StringMid", {S("abcdef"), N(-1), N(2)}, "", true},
        {"StringMid", {S("abcdef"), N(-2147483648.0), N(2)}, "", true},
        {"StringMid", {S("abcdef"), N(5), N(10)}, "ef", true},
        {"StringMid", {S("abcdef"), N(3), N(-1)}, "cdef", true},
        {"StringMid", {S("abcdef"), N(6), N(1)}, "f", true},
        {"StringMid", {S("abcdef"), N(7), N(1)}, "", true},
        {"StringMid", {S("abcdef"), N(2), N(0)}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.text);
        Check(c);
    }
}

// A non-zero third argument makes StringInStr match case, and the string "x" leaves it folding. An
// empty search gives 1 in a non-empty text and 0 in "". For StringReplace, a count of 0 or -1
// replaces all, and the fifth argument matches case. An empty search yields the number 1 instead
// of text.
TEST_F(StringBuiltinsTest, SearchAndReplace) {
    const Case cases[] = {
        {"StringInStr", {S("Hello"), S("LL")}, "3", false},
        {"StringInStr", {S("Hello"), S("LL"), N(1)}, "0", false},
        {"StringInStr", {S("Hello"), S("ll"), N(1)}, "3", false},
        {"StringInStr", {S("Hello"), S("LL"), N(0.5)}, "0", false},  // any non-zero value
        {"StringInStr", {S("Hello"), S("LL"), S("x")}, "3", false},
        {"StringInStr", {S("abc"), S("")}, "1", false},
        {"StringInStr", {S(""), S("")}, "0", false},
        {"StringInStr", {S("abcabc"), S("ca")}, "3", false},
        {"StringInStr", {S("ab"), S("abc")}, "0", false},
        // Only A to Z fold: accented letters match exactly.
        {"StringInStr", {S("x\xC9y"), S("\xE9")}, "0", false},
        {"StringReplace", {S("aaa"), S("a"), S("b"), N(2)}, "bba", true},
        {"StringReplace", {S("aaa"), S("a"), S("b")}, "bbb", true},
        {"StringReplace", {S("aaa"), S("a"), S("b"), N(-1)}, "bbb", true},
        {"StringReplace", {S("abc"), S(""), S("x")}, "1", false},
        {"StringReplace", {S("aAa"), S("a"), S("b"), N(0), N(1)}, "bAb", true},
        {"StringReplace", {S("aAa"), S("a"), S("b"), N(0), N(0)}, "bbb", true},
        // Replaced text is never scanned again, occurrences never overlap.
        {"StringReplace", {S("aaaa"), S("aa"), S("a")}, "aa", true},
        {"StringReplace", {S("abc"), S("b"), S("bb")}, "abbc", true},
        {"StringReplace", {S("abc"), S("x"), S("y")}, "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.text);
        Check(c);
    }
}

// Every character of the delimiter string splits the text, and element 0 holds the piece count.
// When no delimiter occurs, or none is given, the whole text is the only piece and errorCode is 1.
TEST_F(StringBuiltinsTest, SplitPieces) {
    struct SplitCase {
        const char* text;
        const char* delimiters;
        std::vector<std::string> items;
        int32_t error;
    };
    const SplitCase cases[] = {
        {"a,b,,c", ",", {"4", "a", "b", "", "c"}, 0},
        {"abc", ",", {"1", "abc"}, 1},
        {"", ",", {"1", ""}, 1},
        {"abc", "", {"1", "abc"}, 1},
        {",a,", ",", {"3", "", "a", ""}, 0},
        {"a;b,c", ",;", {"3", "a", "b", "c"}, 0},
        {",", ",", {"2", "", ""}, 0},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(caller.Call("StringSplit", {S(c.text), S(c.delimiters)}), 0);
        ASSERT_TRUE(caller.result.IsArray());
        EXPECT_EQ(SplitResult(), c.items);
        EXPECT_EQ(caller.engine.errorCode, c.error);
    }
}

// Flag bits: 1 strips leading space, 2 strips trailing space, 4 shrinks each inner run to its
// first character, as "a\t \tb" becomes "a\tb". Tab, CR, LF, VT and FF count as space. Flag 8
// changes nothing.
TEST_F(StringBuiltinsTest, StripWhiteSpaceFlagsAndKinds) {
    Variant array = test::IntegerArray({1, 2});
    const Case cases[] = {
        {"StringStripWS", {S("  a   b  "), N(7)}, "a b", true},
        {"StringStripWS", {S("  a   b  "), N(1)}, "a   b  ", true},
        {"StringStripWS", {S("  a   b  "), N(2)}, "  a   b", true},
        {"StringStripWS", {S("  a   b  "), N(3)}, "a   b", true},
        {"StringStripWS", {S("  a   b  "), N(4)}, " a b ", true},
        {"StringStripWS", {S("\t\r\n a \v\f"), N(3)}, "a", true},
        {"StringStripWS", {S("a\t \tb"), N(4)}, "a\tb", true},
        {"StringStripWS", {S("  a  "), N(0)}, "  a  ", true},
        {"StringStripWS", {S("  a  "), N(8)}, "  a  ", true},
        // A number stays a number unless flag 4 turns it into a text.
        {"StringStripWS", {N(12), N(0)}, "12", false},
        {"StringStripWS", {N(12), N(3)}, "12", false},
        {"StringStripWS", {N(12), N(4)}, "12", true},
        {"StringStripWS", {array, N(1)}, "1", false, 1},
        {"StringStripCR", {S("a\r\nb\r")}, "a\nb", true},
        {"StringAddCR", {S("a\nb\r\n")}, "a\r\nb\r\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.text);
        Check(c);
    }
    // With flag 0, an array comes back unchanged as an array.
    ASSERT_EQ(caller.Call("StringStripWS", {array, N(0)}), 0);
    EXPECT_TRUE(caller.result.IsArray());
}

// Bytes beyond ASCII are converted as well, and a number argument comes back as text.
TEST_F(StringBuiltinsTest, CaseConversionCoversTheCodePage) {
    const Case cases[] = {
        {"StringUpper", {S("abc \xE9\xFF xyz1")}, "ABC \xC9\x9F XYZ1", true},
        {"StringLower", {S("ABC \xC9\x8A XYZ1")}, "abc \xE9\x9A xyz1", true},
        {"StringUpper", {N(1.5)}, "1.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.text);
        Check(c);
    }
}

// Each of the first 32 %d takes one value, i % 10. The 33rd %d has no value left, so nothing is
// printed after the '|'.
TEST_F(StringBuiltinsTest, FormatTakesUpToThirtyTwoValues) {
    ArgList list;
    list.Append(S("%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d|%d"));
    for (int i = 0; i < 32; ++i) list.Append(N(i % 10));
    ASSERT_EQ(caller.CallWith("StringFormat", list), 0);
    EXPECT_EQ(caller.result.AsString(), "01234567890123456789012345678901|");
}
