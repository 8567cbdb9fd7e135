/*
 * Tests the string-test builtins by name, and the IsIntegerText and IsFloatText helpers directly.
 * The builtins run through test::BuiltinCaller, which runs an entry of the StringTestBuiltins
 * table and keeps its result. Each builtin call is expected to return status 0 and a Number result
 * of 1 or 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuiltinCaller.h"
#include "system/StringTestBuiltins.h"

using namespace kestro;
using kestro::test::N;
using kestro::test::S;

TEST(StringTestBuiltinsTest, CharacterClasses) {
    struct Case { const char* name; const char* text; int expected; };
    // An empty text passes every class with 1. Bytes above 127 such as \xB2 and \xA0 fail the
    // digit and space classes, while the code page's letters pass alpha, upper, lower and alnum.
    const Case cases[] = {
        {"StringIsDigit", "", 1}, {"StringIsAlpha", "", 1}, {"StringIsASCII", "", 1},
        {"StringIsDigit", "0189", 1}, {"StringIsDigit", "12a", 0}, {"StringIsDigit", "\xB2", 0},
        {"StringIsXDigit", "09afAF", 1}, {"StringIsXDigit", "0x1F", 0},
        {"StringIsSpace", " \t\n\v\f\r", 1}, {"StringIsSpace", " a", 0}, {"StringIsSpace", "\xA0", 0},
        {"StringIsASCII", "abc\x7F", 1}, {"StringIsASCII", "ab\x80", 0},
        // Letters of the code page pass the system's classes, the C library's do not.
        {"StringIsAlpha", "abc\xE9\xC9", 1}, {"StringIsAlpha", "ab1", 0}, {"StringIsAlpha", "a b", 0},
        {"StringIsUpper", "ABC\xC9", 1}, {"StringIsUpper", "ABc", 0},
        {"StringIsLower", "abc\xE9", 1}, {"StringIsLower", "abC", 0}, {"StringIsLower", "ab1", 0},
        {"StringIsAlNum", "abc123\xE9", 1}, {"StringIsAlNum", "abc-1", 0},
    };
    test::BuiltinCaller caller(StringTestBuiltins());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        // The status is asserted first, so a failed call ends the test before a result left from
        // an earlier case is read.
        ASSERT_EQ(caller.Call(c.name, {S(c.text)}), 0);
        EXPECT_EQ(caller.result.AsInt(), c.expected);
        EXPECT_TRUE(caller.result.IsNumber());
    }
    ASSERT_EQ(caller.Call("StringIsDigit", {N(42)}), 0);  // a number is tested as its text
    EXPECT_EQ(caller.result.AsInt(), 1);
}

TEST(StringTestBuiltinsTest, IntegerAndFloatTexts) {
    struct Case { const char* text; bool isInt; bool isFloat; };
    // An integer text is an optional sign and digits with no spaces. A float text has one dot with
    // a digit on at least one side and no exponent, so "15." and ".5" pass while "." and "-." do
    // not. "1.0" is a float but not an integer.
    const Case cases[] = {
        {"+12", true, false}, {"-7", true, false}, {"0", true, false}, {"15", true, false},
        {"1.0", false, true}, {" 1", false, false}, {"1 ", false, false}, {"", false, false},
        {"+", false, false}, {"-", false, false}, {"1a", false, false}, {"1-", false, false},
        {"1.5", false, true}, {"15.", false, true}, {".5", false, true}, {"-.5", false, true},
        {".", false, false}, {"+.", false, false}, {"-.", false, false},
        {"-1.5e3", false, false}, {"1.2.3", false, false}, {"1,5", false, false}, {"--1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntegerText(c.text), c.isInt);
        EXPECT_EQ(IsFloatText(c.text), c.isFloat);
    }
    test::BuiltinCaller caller(StringTestBuiltins());
    ASSERT_EQ(caller.Call("StringIsFloat", {N(2.5)}), 0);
    EXPECT_EQ(caller.result.AsInt(), 1);
    ASSERT_EQ(caller.Call("StringIsInt", {S("+12")}), 0);
    EXPECT_EQ(caller.result.AsInt(), 1);
}
