/*
 * Checks the conversion built-ins by running each one through a BuiltinCaller over a table of
 * arguments and the result text expected for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "system/ConversionBuiltins.h"

using namespace kestro;
using kestro::test::N;
using kestro::test::S;

TEST(ConversionBuiltinsTest, ResultsAndErrors) {
    using Case = test::TextCase;
    // A one-element integer array, so that IsArray has a true case.
    Variant array = test::IntegerArray({1});
    // Worked cases: with 65 + 256 = 321, Chr still gives "A", and 233.9 is cut to byte 233. Chr of
    // 0 gives empty text, and so does Chr of a string. BitOr of "3" and 4.9 reads 3 | 4 = 7, and
    // 2147483648 comes back as the signed 32-bit -2147483648. Hex keeps only the low digits of the
    // width, so 0xABCDEF at width 2 gives "EF". Widths 9 and -1 give empty text and carry a fifth
    // field of 1.
    const Case cases[] = {
        {"Chr", {N(65)}, "A", true},
        {"Chr", {N(65 + 256)}, "A", true},
        {"Chr", {N(0)}, "", true},
        {"Chr", {S("65")}, "", true},
        {"Chr", {N(233.9)}, "\xE9", true},
        {"Asc", {S("A")}, "65", false},
        {"Asc", {S("\xE9z")}, "233", false},
        {"Asc", {S("")}, "0", false},
        {"Asc", {N(7)}, "55", false},
        {"Int", {N(2.7)}, "2", false},
        {"Int", {N(-2.7)}, "-2", false},
        {"Int", {S("12.9abc")}, "12", false},
        {"Int", {N(5e9 + 0.5)}, "5000000000", false},  // 64-bit, not cut to 32 bits
        {"Number", {S(" 42abc")}, "42", false},
        {"Number", {S("x")}, "0", false},
        {"String", {N(1.5)}, "1.5", true},
        {"String", {S("t")}, "t", true},
        {"IsArray", {array}, "1", false},
        {"IsArray", {S("a")}, "0", false},
        {"IsString", {S("1")}, "1", false},
        {"IsString", {N(1)}, "0", false},
        {"IsNumber", {N(1)}, "1", false},
        {"IsNumber", {S("1")}, "0", false},
        {"IsInt", {N(3)}, "1", false},
        {"IsInt", {N(3.5)}, "0", false},
        {"IsInt", {S("3")}, "0", false},
        {"IsFloat", {N(3.5)}, "1", false},
        {"IsFloat", {N(3)}, "0", false},
        {"IsFloat", {S("3.5")}, "0", false},
        {"Hex", {N(255), N(4)}, "00FF", true},
        {"Hex", {N(-1), N(8)}, "FFFFFFFF", true},
        {"Hex", {N(0xABCDEF), N(2)}, "EF", true},
        {"Hex", {N(3000000000.0), N(8)}, "B2D05E00", true},
        {"Hex", {N(255), N(0)}, "", true},
        {"Hex", {N(1), N(9)}, "", true, 1},
        {"Hex", {N(1), N(-1)}, "", true, 1},
        {"BitAnd", {N(12), N(10)}, "8", false},
        {"BitOr", {N(12), N(10)}, "14", false},
        {"BitAnd", {N(-1), N(4294967295.0)}, "-1", false},
        {"BitOr", {N(2147483648.0), N(0)}, "-2147483648", false},
        {"BitOr", {S("3"), N(4.9)}, "7", false},
    };
    test::BuiltinCaller caller(ConversionBuiltins());
    for (const Case& c : cases) {
        // Names the built-in and its expected text, so a failure shows which row broke.
        SCOPED_TRACE(std::string(c.name) + " -> " + c.text);
        test::ExpectTextResult(caller, c);
    }
}
