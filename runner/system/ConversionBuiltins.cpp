/*
 * Handlers for the built-ins that convert and test values. Each one reads its arguments from the
 * ArgList, writes the result Variant and returns 0, and reports an ordinary failure only through
 * engine.SetError. ConversionBuiltins hands the table of names and handlers to whoever registers
 * the families.
 */
#include "system/ConversionBuiltins.h"

#include <cstdint>

#include "engine/Engine.h"

namespace kestro {

namespace {

int Chr(Engine&, ArgList& args, Variant& result) {
    // Only a number names a character; code 0 would end the text at once.
    char code = args.at(0).IsNumber() ? static_cast<char>(args.at(0).AsInt() & 0xFF) : '\0';
    result.SetString(code == '\0' ? std::string() : std::string(1, code));
    return 0;
}

int Asc(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    // The first byte is read as unsigned, so a byte above 127 gives 128 to 255, and an empty text
    // gives 0.
    result.SetInt(text.empty() ? 0 : static_cast<unsigned char>(text[0]));
    return 0;
}

int Int(Engine&, ArgList& args, Variant& result) {
    // The value from TruncateToInt64 is stored back as a double number.
    result.SetNumber(static_cast<double>(TruncateToInt64(args.at(0).AsNumber())));
    return 0;
}

int Number(Engine&, ArgList& args, Variant& result) {
    result = args.at(0);
    result.ConvertToNumber();
    return 0;
}

int String(Engine&, ArgList& args, Variant& result) {
    result = args.at(0);
    result.ConvertToString();
    return 0;
}

// Each test gives 1 or 0 through SetInt.
int IsArray(Engine&, ArgList& args, Variant& result) { result.SetInt(args.at(0).IsArray()); return 0; }
int IsString(Engine&, ArgList& args, Variant& result) { result.SetInt(args.at(0).IsString()); return 0; }
int IsNumber(Engine&, ArgList& args, Variant& result) { result.SetInt(args.at(0).IsNumber()); return 0; }
int IsInt(Engine&, ArgList& args, Variant& result) { result.SetInt(args.at(0).IsIntegral()); return 0; }
int IsFloat(Engine&, ArgList& args, Variant& result) { result.SetInt(args.at(0).IsFractional()); return 0; }

int Hex(Engine& engine, ArgList& args, Variant& result) {
    // The count must be 0 to 8, the most hex digits a 32-bit value has; outside that range @error
    // is 1 and the result stays empty.
    int32_t digits = args.at(1).AsInt();
    result.SetString(std::string());
    if (digits < 0 || digits > 8) {
        engine.SetError(1);
        return 0;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // A negative number is taken in two's complement: -1 with 8 digits gives FFFFFFFF.
    uint32_t value = static_cast<uint32_t>(args.at(0).AsInt());
    std::string text(static_cast<size_t>(digits), '0');
    // Fills from the right, one low nibble per step: 255 with 4 digits gives 00FF, and 0x1234 with
    // 2 digits keeps only 34.
    for (int32_t i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
    result.SetString(std::move(text));
    return 0;
}

int BitAnd(Engine&, ArgList& args, Variant& result) {
    // Both operands are taken as AsInt values.
    result.SetInt(args.at(0).AsInt() & args.at(1).AsInt());
    return 0;
}

int BitOr(Engine&, ArgList& args, Variant& result) {
    result.SetInt(args.at(0).AsInt() | args.at(1).AsInt());
    return 0;
}

constexpr BuiltinRegistration kConversionBuiltins[] = {
    {"Chr", Chr},           {"Asc", Asc},           {"Int", Int},
    {"Number", Number},     {"String", String},     {"IsArray", IsArray},
    {"IsString", IsString}, {"IsNumber", IsNumber}, {"IsInt", IsInt},
    {"IsFloat", IsFloat},   {"Hex", Hex},           {"BitAnd", BitAnd},
    {"BitOr", BitOr},
};

}  // namespace

std::span<const BuiltinRegistration> ConversionBuiltins() { return kConversionBuiltins; }

}  // namespace kestro
