/*
 * Implements the StringIs... built-ins. Eight of them run one byte test over the whole argument
 * text, and two check that the text as a whole has the shape of an integer or of a decimal number
 * with a point. Each handler reads its first argument as text, sets 1 or 0 as an integer result
 * and returns 0. StringTestBuiltins hands the name-to-handler table out as a span.
 */
#include "system/StringTestBuiltins.h"

#include <string>

#include "core/CodePage.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

// The C library's classes cover the bytes below 0x80 only.
bool IsCDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsCXDigit(unsigned char c) { return IsCDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Space, or one of the bytes 0x09 to 0x0D: tab, line feed, vertical tab, form feed and carriage
// return.
bool IsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAscii(unsigned char c) { return c < 0x80; }

// Only one leading '+' or '-' is skipped, so "+" alone gives 1 and then leaves no digits to find.
size_t SkipSign(std::string_view text) { return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0; }

size_t SkipDigits(std::string_view text, size_t i) {
    while (i < text.size() && IsCDigit(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

// Every byte passes; the empty text passes too.
template <bool (*Test)(unsigned char)>
int EveryByte(Engine&, ArgList& args, Variant& result) {
    bool every = true;
    // Once a byte fails, `every` stays false, and the && skips Test for the bytes that follow.
    for (char c : args.at(0).AsString()) every = every && Test(static_cast<unsigned char>(c));
    result.SetInt(every);
    return 0;
}

int StringIsInt(Engine&, ArgList& args, Variant& result) {
    result.SetInt(IsIntegerText(args.at(0).AsString()));
    return 0;
}

int StringIsFloat(Engine&, ArgList& args, Variant& result) {
    result.SetInt(IsFloatText(args.at(0).AsString()));
    return 0;
}

constexpr BuiltinRegistration kStringTestBuiltins[] = {
    {"StringIsAlpha", EveryByte<codepage::IsAlpha>},
    {"StringIsLower", EveryByte<codepage::IsLower>},
    {"StringIsUpper", EveryByte<codepage::IsUpper>},
    {"StringIsDigit", EveryByte<IsCDigit>},
    {"StringIsAlNum", EveryByte<codepage::IsAlphaNumeric>},
    {"StringIsXDigit", EveryByte<IsCXDigit>},
    {"StringIsSpace", EveryByte<IsCSpace>},
    {"StringIsASCII", EveryByte<IsAscii>},
    {"StringIsInt", StringIsInt},
    {"StringIsFloat", StringIsFloat},
};

}  // namespace

std::span<const BuiltinRegistration> StringTestBuiltins() { return kStringTestBuiltins; }

bool IsIntegerText(std::string_view text) {
    size_t start = SkipSign(text);
    size_t end = SkipDigits(text, start);
    // This needs at least one digit after the sign and nothing after the digits. "-12" passes,
    // while "-", "12a" and the empty text fail.
    return end > start && end == text.size();
}

bool IsFloatText(std::string_view text) {
    size_t start = SkipSign(text);
    size_t point = SkipDigits(text, start);
    // A point is required, so "12" is not a float text, and an exponent such as "1e3" never
    // passes.
    if (point >= text.size() || text[point] != '.') return false;
    size_t end = SkipDigits(text, point + 1);
    // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "-." fail.
    bool anyDigit = point > start || end > point + 1;
    return anyDigit && end == text.size();
}

}  // namespace kestro
