/*
 * Checks StringFormat, which fills a printf-like format from a list of values, using tables of
 * format, values and expected text. The Format helper hands StringFormat pointers to the values in
 * their order. The cases cover conversions, flags, widths and precisions, and how a value of
 * another kind is turned into what its conversion expects. They also cover formats that run out of
 * values or are malformed, exponents written with three digits, and the kMaxFormatPiece bound on
 * each converted piece.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "system/StringFormat.h"

using namespace kestro;
using kestro::test::N;
using kestro::test::S;

namespace {

std::string Format(const std::string& format, const std::vector<Variant>& values) {
    // The pointers point into values, which outlives the StringFormat call below, and the vector
    // is not changed while they are held.
    std::vector<const Variant*> pointers;
    for (const Variant& v : values) pointers.push_back(&v);
    return StringFormat(format, pointers);
}

}  // namespace

TEST(StringFormatTest, ConversionsWidthsAndMismatchedKinds) {
    struct Case { const char* format; std::vector<Variant> values; const char* expected; };
    // Used by the case showing that an array gives an empty piece.
    Variant array = test::IntegerArray({1, 2});
    // Worked examples: "%05.1f" of 3.14159 rounds to "3.1" and pads it with zeros to width 5,
    // giving "003.1". "%x" of -1 and of 3000000000 give "ffffffff" and "b2d05e00", so a number is
    // taken as 32 bits for the unsigned conversions. "%d" of 2.9 and of -2.9 gives 2 and -2,
    // cutting toward zero.
    const Case cases[] = {
        {"%05.1f|%s|%%", {N(3.14159), S("x")}, "003.1|x|%"},
        {"%d|%i", {N(42), N(-7)}, "42|-7"},
        {"%5d|%-5d|%+d|% d|%#x", {N(42), N(42), N(42), N(42), N(255)}, "   42|42   |+42| 42|0xff"},
        {"%x|%X|%o|%u", {N(-1), N(255), N(8), N(-1)}, "ffffffff|FF|10|4294967295"},
        {"%.2f|%g|%G", {N(3), N(0.5), N(100000)}, "3.00|0.5|100000"},
        {"%.3s|%5s|%-3s|", {S("abcdef"), S("ab"), S("a")}, "abc|   ab|a  |"},
        // Each value is converted to what its conversion expects.
        {"%d", {S("12abc")}, "12"},
        {"%d|%d", {N(2.9), N(-2.9)}, "2|-2"},
        {"%x", {N(3000000000.0)}, "b2d05e00"},
        {"%.1f", {S(" 2.25xyz")}, "2.2"},
        {"%f", {S("abc")}, "0.000000"},
        {"%s|%s", {N(1.5), N(3)}, "1.5|3"},
        {"%c%c%c", {N(65), S("xyz"), N(66.7)}, "AxB"},
        {"[%c]", {S("")}, "[]"},
        {"%C%S", {N(67), S("t")}, "Ct"},
        // Length letters are dropped: the value is passed as its conversion expects.
        {"%ld|%lld|%I64d|%hd|%Lf", {N(5), N(6), N(7), N(70000), N(0.5)}, "5|6|7|70000|0.500000"},
        // An array gives an empty piece and uses up its value.
        {"[%s][%d]", {array, N(5)}, "[][5]"},
        // No values left: the rest of the format from that "%" on is dropped.
        {"a%db", {}, "a"},
        {"a%db%dc", {N(1)}, "a1b"},
        {"100%%", {}, "100%"},
        {"plain", {N(1)}, "plain"},
        // Malformed specifications are copied as they stand, using no value.
        {"%y|%d", {N(1)}, "%y|1"},
        {"%*d|%d", {N(5), N(6)}, "%*d|5"},
        {"%1$d", {N(5)}, "%1$d"},
        {"%n%d", {N(5)}, "%n5"},
        {"%5n%d", {N(5)}, "%5n5"},
        {"50%", {N(1)}, "50%"},
        {"%-", {N(1)}, "%-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, c.values), c.expected);
    }
}

TEST(StringFormatTest, ExponentsHaveThreeDigitsWithinTheWidth) {
    struct Case { const char* format; double value; const char* expected; };
    const double inf = std::numeric_limits<double>::infinity();
    // Worked example: "%012.2e" of -1 is "-1.00e+000", ten characters, so two zeros go in after
    // the sign to reach 12. An infinite value takes spaces, not zeros, even with the 0 flag.
    const Case cases[] = {
        {"%.2e", 1, "1.00e+000"},
        {"%E", -1.5, "-1.500000E+000"},
        {"%g|", 1e20, "1e+020|"},
        {"%G", 1e-5, "1E-005"},
        {"%e", 1e100, "1.000000e+100"},
        {"%12.2e|", 1, "   1.00e+000|"},
        {"%-12.2e|", 1, "1.00e+000   |"},
        {"%012.2e", -1, "-001.00e+000"},
        {"%+012.2e", 1, "+001.00e+000"},
        {"% 12.1e", 1, "    1.0e+000"},
        {"%08.2f|", -3.14159, "-0003.14|"},
        {"%-8.1f|", -3.14159, "-3.1    |"},
        {"%08f", inf, "     inf"},
        {"%8f", inf, "     inf"},
        {"%-6f|", -inf, "-inf  |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, {N(c.value)}), c.expected);
    }
}

TEST(StringFormatTest, PiecesAreBounded) {
    std::string longText(70000, 'x');
    // Widths and precisions far past the bound, one of them past the largest 32-bit int, and a
    // 70000-character text each give a piece of exactly kMaxFormatPiece characters.
    const std::vector<std::pair<std::string, Variant>> cases = {
        {"%99999999d", N(1)},
        {"%2147483648d", N(1)},
        {"%.99999f", N(1)},
        {"%.65535f", N(1e300)},
        {"%s", S(longText)},
        {"%70000s", S("x")},
    };
    for (const auto& [format, value] : cases) {
        SCOPED_TRACE(format);
        // The "|" after the format is copied as plain text, so a piece cut to kMaxFormatPiece
        // makes the result one character longer, and the format goes on after the cut piece.
        EXPECT_EQ(Format(format + "|", {value}).size(), kMaxFormatPiece + 1);
    }
    // The bound is per piece, not for the whole result: two long texts give twice the bound.
    EXPECT_EQ(Format("%s%s", {S(longText), S(longText)}).size(), 2 * kMaxFormatPiece);
}
