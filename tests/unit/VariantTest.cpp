/*
 * Tests Variant, the script value that is a Number, a String, an array or a reference. It covers
 * conversions between text and number and their agreement with the C library, as well as
 * arithmetic, concatenation, comparisons and truth. For arrays it covers chunked storage of
 * kElementChunk elements, deep copies, and elements that stay bare numbers until a value is
 * needed. It also covers texts shared between copies, the cached text form of numbers,
 * self-assignment and moves, and references to elements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/Variant.h"

using namespace kestro;

namespace {

// N and S make a Number and a String for the cases below.
Variant N(double v) { return Variant::FromNumber(v); }
Variant S(const char* s) { return Variant::FromString(s); }

}  // namespace

TEST(VariantTest, FreshValueIsNumberZero) {
    Variant v;
    EXPECT_TRUE(v.IsNumber());
    EXPECT_EQ(v.AsString(), "0");
    EXPECT_EQ(v.AsInt(), 0);
    EXPECT_FALSE(v.IsTrue());
}

TEST(VariantTest, NumberToText) {
    struct Case { double value; const char* text; };
    // Numbers are written with up to 15 significant digits as with "%.15g", but with exponents of
    // at least three digits, so 1e15 gives "1e+015". Negative zero keeps its sign, and a NaN of
    // either sign gives "nan".
    const Case cases[] = {
        {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1e+015"}, {0.00001, "1e-005"}, {-2.5, "-2.5"}, {3, "3"}, {0.0001, "0.0001"},
        {1e100, "1e+100"}, {1.5e-300, "1.5e-300"}, {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"}, {-std::nan(""), "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(N(c.value).AsString(), c.text);
    }
}

// Whole numbers and plain digit texts take shortcuts past the C library;
// the results must be the library's to the last bit.
TEST(VariantTest, ShortcutsAgreeWithTheCLibrary) {
    // A fixed seed makes every run use the same numbers.
    std::mt19937_64 random(7);
    std::vector<double> numbers = {0.0, -0.0, 1.0, -1.0, 999999999999999.0, -999999999999999.0,
                                   1e15, -1e15, 1e16, 123456789012345.0, 4294967296.0, 0.5, -2.5};
    for (int i = 0; i < 20000; ++i) {
        int digits = static_cast<int>(random() % 17);
        double scale = std::pow(10.0, digits);
        // A whole number of up to 16 digits: a fraction in [0, 1) is scaled by 10^digits and cut,
        // so digits 3 gives 0 to 999.
        double v = std::trunc(static_cast<double>(random() % 1000000007) / 1000000007.0 * scale);
        numbers.push_back(random() % 2 ? -v : v);
    }
    for (double v : numbers) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15g", v);
        std::string text = expected;
        // Only texts without an exponent are compared with the library, whose exponent form need
        // not have the three digits FormatNumber writes.
        if (text.find('e') == std::string::npos) {
            EXPECT_EQ(FormatNumber(v), text) << v;
        }
        std::string parsed = FormatNumber(v);
        // Parsing the formatted text back must give the library's double exactly, the sign of zero
        // included.
        double back = ParseDecimal(parsed);
        double reference = std::strtod(parsed.c_str(), nullptr);
        EXPECT_EQ(std::signbit(back), std::signbit(reference)) << parsed;
        EXPECT_EQ(back, reference) << parsed;
    }
    // These texts sit at the edges of the digit shortcut: signs and spaces, negative zero, leading
    // zeros, 15, 16 and 19 digits, and exponents cut short.
    for (const char* text : {"  +42", "-0", "007", "123456789012345", "1234567890123456", "12e", "12e2", "12.",
                             "-12.5x", "+", "9999999999999999999"}) {
        EXPECT_EQ(ParseDecimal(text), std::strtod(text, nullptr)) << text;
        EXPECT_EQ(std::signbit(ParseDecimal(text)), std::signbit(std::strtod(text, nullptr))) << text;
    }
}

TEST(VariantTest, TextToNumberAndInteger) {
    struct Case { const char* text; double number; int32_t integer; };
    // A text's number is read from its leading numeric part after white space, with no hex, inf or
    // nan. Its integer does not come from that number: "1e3" reads 1000 as a number but 1 as an
    // integer, and "4294967297" wraps to 1.
    const Case cases[] = {
        {"10", 10, 10}, {"abc", 0, 0}, {" 42abc", 42, 42}, {"1e3", 1000, 1}, {"0x10", 0, 0},
        {"2.9", 2.9, 2}, {"  -17xyz", -17, -17}, {"+5", 5, 5}, {"", 0, 0}, {".5", 0.5, 0},
        {"5.", 5, 5}, {"1e", 1, 1}, {"1e+", 1, 1}, {"-.e5", 0, 0}, {"inf", 0, 0}, {"nan", 0, 0},
        {"\t\n 7", 7, 7}, {"4294967297", 4294967297.0, 1}, {"-2147483648", -2147483648.0, INT32_MIN},
        {"1e400", std::numeric_limits<double>::infinity(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(S(c.text).AsNumber(), c.number);
        EXPECT_EQ(S(c.text).AsInt(), c.integer);
    }
}

TEST(VariantTest, NumberToInteger) {
    struct Case { double value; int32_t integer; };
    // Numbers are cut toward zero and wrapped to 32 bits: 3000000000 - 4294967296 gives
    // -1294967296, and 4294967297.5 gives 1. NaN and the values at 2^63 and 1e300 give 0.
    const Case cases[] = {
        {2.7, 2}, {-2.7, -2}, {2.999, 2}, {-0.5, 0}, {3000000000.0, -1294967296}, {4294967296.0, 0},
        {9223372036854775808.0, 0}, {-9223372036854775808.0, 0}, {1e300, 0}, {std::nan(""), 0},
        {4294967297.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(N(c.value).AsInt(), c.integer);
    }
}

TEST(VariantTest, Arithmetic) {
    // A String operand is read by its leading numeric part, and the result is a Number: "abc" + 1
    // is 1, and " 42abc" * 1 is 42.
    Variant a = S("10");
    a.Add(N(5));
    EXPECT_TRUE(a.IsNumber());
    EXPECT_EQ(a.AsNumber(), 15);

    Variant b = S("abc");
    b.Add(N(1));
    EXPECT_EQ(b.AsNumber(), 1);

    Variant c = S(" 42abc");
    c.Multiply(N(1));
    EXPECT_EQ(c.AsNumber(), 42);

    Variant d = N(7);
    EXPECT_EQ(d.AsString(), "7");
    d.Subtract(N(0.5));  // the cached text must not survive
    EXPECT_EQ(d.AsString(), "6.5");
    EXPECT_EQ(d.AsInt(), 6);

    Variant e = N(1);
    e.Divide(N(0));
    EXPECT_TRUE(std::isinf(e.AsNumber()));
    Variant f = N(0);
    f.Divide(N(0));
    EXPECT_TRUE(std::isnan(f.AsNumber()));
}

TEST(VariantTest, ArraysAndReferencesLeaveArithmeticAlone) {
    SubscriptList sizes;
    sizes.Push(2);
    Variant array;
    ASSERT_TRUE(array.Dimension(sizes));
    Variant left = array;
    // Arithmetic on an array leaves it an array, and an array operand leaves a Number unchanged.
    left.Add(N(1));
    EXPECT_TRUE(left.IsArray());

    Variant one = N(1);
    one.Add(array);
    EXPECT_EQ(one.AsNumber(), 1);
    one.Concat(array);
    EXPECT_EQ(one.AsNumber(), 1);

    Variant target = N(3), ref;
    ref.SetReference(&target);
    // A reference reads as "" and 0 rather than as its target's 3, and it compares unequal even to
    // 0. An array is not equal even to itself and is not true.
    EXPECT_EQ(ref.AsString(), "");
    EXPECT_EQ(ref.AsNumber(), 0);
    EXPECT_FALSE(ref.EqualsNoCase(N(0)));
    EXPECT_FALSE(array.EqualsExact(array));
    EXPECT_FALSE(array.IsTrue());
}

TEST(VariantTest, Concat) {
    Variant a = N(1);
    a.Concat(N(2));
    EXPECT_TRUE(a.IsString());
    // Concatenation turns both sides into text, and the result "12" reads back as the Number 12.
    EXPECT_EQ(a.AsString(), "12");
    EXPECT_EQ(a.AsNumber(), 12);

    Variant b = N(1.5);
    b.Concat(S(""));
    EXPECT_EQ(b.AsString(), "1.5");

    Variant c = N(1.0 / 3);
    c.Concat(S(""));
    // The concatenated text of 1/3 is its 15-digit form.
    EXPECT_EQ(c.AsString(), "0.333333333333333");

    Variant d = S("ab");
    EXPECT_EQ(d.AsNumber(), 0);
    d.Concat(d);  // onto itself
    EXPECT_EQ(d.AsString(), "abab");
}

TEST(VariantTest, LogicalNot) {
    struct Case { Variant value; int32_t result; };
    // Not works on the integer form: 0.5 and "abc" read as 0 and give 1, though IsTrue counts
    // 0.0001 as true in the Truth test.
    const Case cases[] = {{N(0), 1}, {N(0.5), 1}, {S("abc"), 1}, {N(2), 0}, {S("3"), 0}, {N(-1), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.AsString());
        Variant v = c.value;
        v.LogicalNot();
        EXPECT_EQ(v.AsNumber(), c.result);
    }
}

TEST(VariantTest, Comparisons) {
    EXPECT_TRUE(S("a").LessThan(S("B")));
    EXPECT_TRUE(S("a").EqualsNoCase(S("A")));
    EXPECT_FALSE(S("a").EqualsExact(S("A")));
    // Two Strings compare as text, so "10" sorts before "9"; with a Number on one side the
    // comparison is numeric.
    EXPECT_TRUE(S("10").LessThan(S("9")));
    EXPECT_FALSE(S("10").LessThan(N(9)));
    EXPECT_TRUE(N(1).EqualsNoCase(S("1.0")));
    // EqualsExact compares texts, so 1 matches "1" but not "1.0", while EqualsNoCase matches 1 and
    // "1.0" by value.
    EXPECT_FALSE(N(1).EqualsExact(S("1.0")));
    EXPECT_TRUE(N(1).EqualsExact(S("1")));
    EXPECT_TRUE(S("ab").LessThan(S("abc")));
    EXPECT_TRUE(S("abc").GreaterThan(S("AB")));
    EXPECT_FALSE(S("abc").GreaterThan(S("ABC")));
    // Letters fold to lower case: '_' (0x5F) sorts before "Z" (as 'z', 0x7A).
    EXPECT_TRUE(S("_").LessThan(S("Z")));
    // Bytes above 127 compare as unsigned.
    EXPECT_TRUE(S("z").LessThan(S("\xE9")));
    // These two bytes above 127 do not fold into each other.
    EXPECT_FALSE(S("\xC9").EqualsNoCase(S("\xE9")));
    // LogicalAnd and LogicalOr follow the number form: "x" and "0" read as 0, while 0.1 counts as
    // true.
    EXPECT_TRUE(N(2).LogicalAnd(S("1")));
    EXPECT_FALSE(N(2).LogicalAnd(S("x")));
    EXPECT_TRUE(N(0).LogicalOr(N(0.1)));
    EXPECT_FALSE(N(0).LogicalOr(S("0")));
}

TEST(VariantTest, Truth) {
    // A String is true when it is not empty, even "0"; a Number is true when it is not 0.
    EXPECT_TRUE(S("0").IsTrue());
    EXPECT_FALSE(S("").IsTrue());
    EXPECT_FALSE(N(0).IsTrue());
    EXPECT_TRUE(N(0.0001).IsTrue());
}

TEST(VariantTest, IntegralAndFractional) {
    EXPECT_TRUE(N(3).IsIntegral());
    EXPECT_TRUE(N(-3).IsIntegral());
    EXPECT_TRUE(N(0.5).IsFractional());
    // Only Numbers are integral or fractional, and Strings give false whatever their text.
    // 3000000000 counts as integral though it is past 32 bits.
    EXPECT_FALSE(S("3").IsIntegral());
    EXPECT_FALSE(S("3.5").IsFractional());
    EXPECT_TRUE(N(3000000000.0).IsIntegral());
}

TEST(VariantTest, ConversionsInPlace) {
    Variant s = S("12.5");
    s.ConvertToNumber();
    EXPECT_TRUE(s.IsNumber());
    EXPECT_EQ(s.AsNumber(), 12.5);
    s.ConvertToString();
    EXPECT_TRUE(s.IsString());
    EXPECT_EQ(s.AsString(), "12.5");
}

TEST(VariantTest, ArrayCopiesAreDeep) {
    SubscriptList sizes;
    // This makes three chunks of kElementChunk elements each.
    sizes.Push(3 * kElementChunk);
    Variant a;
    ASSERT_TRUE(a.Dimension(sizes));
    SubscriptList at;
    at.Push(0);
    a.Element(at)->SetInt(5);

    Variant copy = a;
    copy.Element(at)->SetInt(9);
    EXPECT_EQ(a.Element(at)->AsInt(), 5);
    EXPECT_EQ(copy.Element(at)->AsInt(), 9);

    // Untouched stretches stay untouched in the copy.
    ASSERT_EQ(copy.Array()->chunks.size(), 3u);
    // Only the chunk holding element 0 was written, so only it has storage; the copy keeps the
    // others empty.
    EXPECT_NE(copy.Array()->chunks[0].values, nullptr);
    EXPECT_EQ(copy.Array()->chunks[1].values, nullptr);
    EXPECT_EQ(copy.Array()->chunks[1].numbers, nullptr);
    SubscriptList last;
    last.Push(3 * kElementChunk - 1);
    a.Element(last)->SetString(std::string_view("end"));
    Variant copy2 = a;
    EXPECT_EQ(copy2.Element(last)->AsString(), "end");
    // Writing the last element gives chunk 2 storage, while chunk 1 stays empty in the new copy.
    EXPECT_EQ(copy2.Array()->chunks[1].values, nullptr);

    // A last chunk shorter than the others holds exactly what is left.
    SubscriptList odd;
    odd.Push(kElementChunk + 5);
    Variant shortArray;
    ASSERT_TRUE(shortArray.Dimension(odd));
    SubscriptList tail;
    tail.Push(kElementChunk + 4);
    shortArray.Element(tail)->SetString(std::string_view("tail"));
    Variant shortCopy = shortArray;
    EXPECT_EQ(shortCopy.Element(tail)->AsString(), "tail");
    tail.Clear();
    tail.Push(kElementChunk + 5);
    // With kElementChunk + 5 elements, the second chunk holds 5, indices kElementChunk to
    // kElementChunk + 4; the next index is past the end and gives null.
    EXPECT_EQ(shortCopy.Element(tail), nullptr);

    // Copying an element of an array onto the array itself.
    Variant nested;
    ASSERT_TRUE(nested.Dimension(sizes));
    nested.Element(at)->CopyFrom(a);
    // The source is an element inside the array being replaced; the result is a's contents, with
    // element 0 reading 5.
    nested.CopyFrom(*nested.Element(at));
    EXPECT_EQ(nested.Element(at)->AsInt(), 5);
}

// Numbers stored into a chunk stay bare doubles, exactly; the first other
// value, or a pointer asked for, turns the chunk into values, keeping the
// numbers. Elements never stored read as Number 0 and make no chunk.
TEST(VariantTest, ChunksOfNumbersKeepEveryNumberAndTurnIntoValues) {
    SubscriptList sizes;
    sizes.Push(2 * kElementChunk);
    Variant a;
    ASSERT_TRUE(a.Dimension(sizes));
    // These are values whose bits a rounding, integer or text step would change: negative zero, a
    // NaN with its sign, and a non-integer past 2^32.
    const double numbers[] = {-0.0, 1e300, -std::nan(""), 0.1, 4294967296.5};
    auto at = [](uint32_t i) {
        SubscriptList list;
        list.Push(static_cast<int32_t>(i));
        return list;
    };
    for (uint32_t i = 0; i < 5; ++i) ASSERT_TRUE(a.StoreElement(at(i), Variant::FromNumber(numbers[i])));
    // Index 2 * kElementChunk is one past the end, so the store fails.
    EXPECT_FALSE(a.StoreElement(at(2 * kElementChunk), Variant::FromInt(1)));
    ASSERT_NE(a.Array()->chunks[0].numbers, nullptr);
    EXPECT_EQ(a.Array()->chunks[0].values, nullptr);

    auto expectNumbers = [&](const Variant& array) {
        for (uint32_t i = 0; i < 5; ++i) {
            // out starts as a String, so the read has to replace it with a Number.
            Variant out = Variant::FromString("old");
            ASSERT_TRUE(array.ReadElement(at(i), out));
            ASSERT_TRUE(out.IsNumber());
            double got = out.AsNumber();
            // Bits are compared, since == fails for NaN and cannot tell -0 from 0.
            EXPECT_EQ(std::memcmp(&got, &numbers[i], sizeof got), 0) << i;
        }
        Variant untouched;
        ASSERT_TRUE(array.ReadElement(at(kElementChunk + 3), untouched));
        EXPECT_EQ(untouched.AsString(), "0");
    };
    expectNumbers(a);
    EXPECT_EQ(a.Array()->chunks[1].numbers, nullptr);
    EXPECT_EQ(a.Array()->chunks[1].values, nullptr);

    Variant copy = a;
    expectNumbers(copy);
    // A String in chunk 0 of the copy turns that chunk into values, dropping its numbers array
    // while keeping the five numbers.
    ASSERT_TRUE(copy.StoreElement(at(5), Variant::FromString("text")));
    EXPECT_EQ(copy.Array()->chunks[0].numbers, nullptr);
    expectNumbers(copy);
    EXPECT_EQ(copy.Element(at(5))->AsString(), "text");
    expectNumbers(a);  // the copy was deep

    // Asking for a pointer turns chunk 0 of a into values, and the pointer stays the same after a
    // later store into that chunk.
    Variant* pointer = a.Element(at(1));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->AsNumber(), 1e300);
    ASSERT_TRUE(a.StoreElement(at(6), Variant::FromInt(6)));  // a chunk of values stays one
    EXPECT_EQ(a.Element(at(1)), pointer);
    expectNumbers(a);
}

TEST(VariantTest, DimensionLimitsAndElements) {
    SubscriptList sizes;
    sizes.Push(4096);
    sizes.Push(4096);
    Variant big;
    // 4096 × 4096 = 16777216 elements is accepted; 4097 × 4096 is refused.
    EXPECT_TRUE(big.Dimension(sizes));
    EXPECT_EQ(big.Array()->elementCount, 16777216u);

    SubscriptList tooBig;
    tooBig.Push(4097);
    tooBig.Push(4096);
    EXPECT_FALSE(big.Dimension(tooBig));
    // A refused Dimension leaves the Number 0, not the earlier array.
    EXPECT_TRUE(big.IsNumber());
    EXPECT_EQ(big.AsString(), "0");

    SubscriptList huge;
    huge.Push(65536);
    huge.Push(65536);
    huge.Push(0);
    // 65536 × 65536 is 2^32, which a 32-bit product would wrap to 0, and the final 0 would keep it
    // at 0.
    EXPECT_FALSE(big.Dimension(huge));  // no wrap-around of the running product

    SubscriptList m;
    m.Push(2);
    m.Push(3);
    Variant matrix;
    ASSERT_TRUE(matrix.Dimension(m));
    // DimensionSize(0) gives the number of dimensions, 1 and 2 give their sizes, and an index past
    // them gives 0.
    EXPECT_EQ(matrix.DimensionSize(0), 2);
    EXPECT_EQ(matrix.DimensionSize(1), 2);
    EXPECT_EQ(matrix.DimensionSize(2), 3);
    EXPECT_EQ(matrix.DimensionSize(3), 0);

    SubscriptList at;
    at.Push(1);
    at.Push(2);
    matrix.Element(at)->SetInt(7);
    // Element [1][2] of a 2 × 3 array is at 1 × 3 + 2 = 5.
    EXPECT_EQ(matrix.Array()->chunks[0].values[5].AsInt(), 7);  // row-major

    SubscriptList one;
    one.Push(1);
    // A subscript count unlike the dimension count, a negative subscript, and one at a dimension's
    // size each give null.
    EXPECT_EQ(matrix.Element(one), nullptr);
    SubscriptList negative;
    negative.Push(-1);
    negative.Push(0);
    EXPECT_EQ(matrix.Element(negative), nullptr);
    SubscriptList past;
    past.Push(2);
    past.Push(0);
    EXPECT_EQ(matrix.Element(past), nullptr);
}

TEST(VariantTest, SubscriptListHoldsSixtyFour) {
    SubscriptList list;
    for (uint32_t i = 0; i < kMaxDimensions; ++i) EXPECT_TRUE(list.Push(1));
    // The push past kMaxDimensions fails and leaves the count as it was.
    EXPECT_FALSE(list.Push(1));
    EXPECT_EQ(list.Count(), kMaxDimensions);
}

// Texts are shared between copies: a change through one holder must never
// show through another, nor leave a cached form of the old text behind.
TEST(VariantTest, SharedTextsCopyOnWrite) {
    Variant a = S("12");
    EXPECT_EQ(a.AsNumber(), 12);  // caches the number form in the shared text
    Variant b = a;
    // b has to leave the shared text before changing it, and a's cached number 12 must not carry
    // over to b.
    b.Concat(S("3"));
    EXPECT_EQ(a.AsString(), "12");
    EXPECT_EQ(b.AsString(), "123");
    EXPECT_EQ(a.AsNumber(), 12);
    EXPECT_EQ(b.AsNumber(), 123);
    EXPECT_EQ(b.AsInt(), 123);

    Variant c = b;
    c.SetString(std::string_view("x"));
    EXPECT_EQ(b.AsString(), "123");

    Variant d = a;
    d.Concat(d);  // onto itself while shared
    EXPECT_EQ(d.AsString(), "1212");
    EXPECT_EQ(a.AsString(), "12");

    // A text alone in its holder is changed where it is, its forms dropped.
    Variant e = S("7");
    EXPECT_EQ(e.AsInt(), 7);
    e.Concat(S("5"));
    // The cached integer 7 is dropped by the concat, giving 75.
    EXPECT_EQ(e.AsInt(), 75);
    EXPECT_EQ(e.AsNumber(), 75);

    // The empty text, changed and compared.
    Variant empty = S("");
    EXPECT_TRUE(empty.IsString());
    EXPECT_FALSE(empty.IsTrue());
    EXPECT_TRUE(empty.EqualsExact(S("")));
    EXPECT_TRUE(empty.LessThan(S("a")));
    Variant grown = empty;
    // grown shares the empty text, so growing it must leave empty as it was.
    grown.Concat(N(4));
    EXPECT_EQ(grown.AsString(), "4");
    EXPECT_EQ(empty.AsString(), "");
}

// A number's text form is kept with it and shared by its copies; it must
// follow every change of the number, and a copy turned into a String reads
// its number back from the text.
TEST(VariantTest, NumberTextFormFollowsTheNumber) {
    Variant third = N(1.0 / 3);
    EXPECT_EQ(third.AsString(), "0.333333333333333");
    Variant copy = third;
    // Adding to the copy must drop the text form it shares with third.
    copy.Add(N(1));
    EXPECT_EQ(copy.AsString(), "1.33333333333333");
    EXPECT_EQ(third.AsString(), "0.333333333333333");

    Variant text = third;
    text.ConvertToString();
    EXPECT_TRUE(text.IsString());
    // The String keeps the 15-digit text, so its number is 0.333333333333333, not 1/3.
    EXPECT_EQ(text.AsNumber(), 0.333333333333333);
    EXPECT_EQ(third.AsNumber(), 1.0 / 3);
    EXPECT_TRUE(third.IsNumber());

    Variant n = N(5);
    EXPECT_EQ(n.AsString(), "5");
    // SetInt, LogicalNot and Concat must each replace the cached text, giving "6", then "0", then
    // "00".
    n.SetInt(6);
    EXPECT_EQ(n.AsString(), "6");
    n.LogicalNot();
    EXPECT_EQ(n.AsString(), "0");
    n.Concat(n);
    EXPECT_EQ(n.AsString(), "00");
    EXPECT_TRUE(N(3).EqualsExact(S("3")));
}

TEST(VariantTest, SelfAssignmentAndMoves) {
    SubscriptList sizes;
    sizes.Push(2);
    SubscriptList at;
    at.Push(1);
    Variant array;
    ASSERT_TRUE(array.Dimension(sizes));
    array.Element(at)->SetString(std::string_view("kept"));

    const Variant cases[] = {S("text"), N(2.5), array};
    for (const Variant& original : cases) {
        // Kind is traced as an integer to tell the three cases apart.
        SCOPED_TRACE(static_cast<int>(original.Kind()));
        Variant v = original;
        Variant& alias = v;
        // Assignment, CopyFrom and a move of the value onto itself must each leave its kind and
        // text as they were.
        v = alias;
        v.CopyFrom(v);
        v = std::move(alias);
        EXPECT_EQ(v.Kind(), original.Kind());
        EXPECT_EQ(v.AsString(), original.AsString());

        Variant moved = std::move(v);
        EXPECT_TRUE(v.IsNumber());  // a moved-from value is the Number 0
        EXPECT_EQ(v.AsString(), "0");
        EXPECT_EQ(moved.Kind(), original.Kind());
    }

    // Moving an array hands over its elements: a pointer to one stays good.
    Variant owner = array;
    Variant* element = owner.Element(at);
    Variant taken = std::move(owner);
    EXPECT_EQ(taken.Element(at), element);
    EXPECT_EQ(element->AsString(), "kept");

    // An element moved onto the array that holds it.
    Variant holder = array;
    // The element is moved out of holder's own array as that array is replaced; array, which
    // holder was copied from, keeps its element.
    holder = std::move(*holder.Element(at));
    EXPECT_EQ(holder.AsString(), "kept");
    EXPECT_EQ(array.Element(at)->AsString(), "kept");
}

// A ByRef argument refers to an element; copying the reference copies the
// pointer, never the element, and the reference owns nothing.
TEST(VariantTest, ReferenceToAnElement) {
    SubscriptList sizes;
    sizes.Push(3);
    SubscriptList at;
    at.Push(2);
    Variant array;
    ASSERT_TRUE(array.Dimension(sizes));
    Variant* element = array.Element(at);
    Variant ref;
    ref.SetReference(element);
    Variant copy = ref;
    EXPECT_TRUE(copy.IsReference());
    EXPECT_EQ(copy.Target(), element);
    copy.Target()->SetString(std::string_view("through"));
    EXPECT_EQ(array.Element(at)->AsString(), "through");
    ref.Reset();
    copy.Reset();
    EXPECT_EQ(array.Element(at)->AsString(), "through");
    // Target is null for a Number and for a String, which are not references.
    EXPECT_EQ(Variant().Target(), nullptr);
    EXPECT_EQ(S("x").Target(), nullptr);
}

// An element copied out of an array shares its text; changing either
// leaves the other alone, and copies of the array keep theirs.
TEST(VariantTest, ElementTextsStayApart) {
    SubscriptList sizes;
    sizes.Push(2);
    SubscriptList at;
    at.Push(0);
    Variant array;
    ASSERT_TRUE(array.Dimension(sizes));
    array.Element(at)->SetString(std::string_view("abc"));

    // out, copy's element and array's element each start from "abc" and are changed in turn; each
    // keeps only its own change.
    Variant out = *array.Element(at);
    out.Concat(S("!"));
    Variant copy = array;
    copy.Element(at)->Concat(S("?"));
    array.Element(at)->Concat(S("."));
    EXPECT_EQ(out.AsString(), "abc!");
    EXPECT_EQ(copy.Element(at)->AsString(), "abc?");
    EXPECT_EQ(array.Element(at)->AsString(), "abc.");
}
