#include "system/StringFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace kestro {

namespace {

// Widths and precisions are capped so that no piece asks the C library for
// more than a piece may hold.
constexpr int kMaxWidth = static_cast<int>(kMaxFormatPiece);

enum class ArgType { Int, Unsigned, Char, Double, Text };

struct Conversion {
    std::string spec;  // rebuilt: '%', flags, width, precision, conversion
    ArgType type = ArgType::Int;
    size_t length = 0;  // characters of the format it spans
};

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ReadNumber(std::string_view format, size_t& i, std::string& spec) {
    int value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        value = value * 10 + (format[i++] - '0');
        if (value > kMaxWidth) value = kMaxWidth;
    }
    spec += std::to_string(value);
}

// Length letters change the type the C library reads; they are dropped
// because every value is passed as exactly the type its conversion expects.
void SkipLengthLetters(std::string_view format, size_t& i) {
    while (i < format.size()) {
        char c = format[i];
        if (c == 'I' && format.substr(i + 1, 2) == "64") i += 3;
        else if (c == 'I' && format.substr(i + 1, 2) == "32") i += 3;
        else if (std::strchr("hlLIwjztq", c) != nullptr && c != '\0') ++i;
        else break;
    }
}

bool ConversionType(char c, ArgType& type, char& emitted) {
    emitted = c;
    switch (c) {
    case 'd': case 'i': type = ArgType::Int; return true;
    case 'o': case 'u': case 'x': case 'X': type = ArgType::Unsigned; return true;
    case 'e': case 'E': case 'f': case 'g': case 'G': type = ArgType::Double; return true;
    // Texts are 8-bit: the wide forms "C" and "S" format like "c" and "s".
    case 'c': case 'C': type = ArgType::Char; emitted = 'c'; return true;
    case 's': case 'S': type = ArgType::Text; emitted = 's'; return true;
    default: return false;
    }
}

// Parses the conversion that starts at format[start] == '%'. False when it
// is malformed: anything but flags, width, precision and length letters
// before the conversion character ('*' and '$' included), or none at all.
bool ParseConversion(std::string_view format, size_t start, Conversion& out) {
    size_t i = start + 1;
    out.spec = "%";
    while (i < format.size() && IsFlag(format[i])) out.spec += format[i++];
    if (i < format.size() && IsDigit(format[i])) ReadNumber(format, i, out.spec);
    if (i < format.size() && format[i] == '.') {
        out.spec += format[i++];
        ReadNumber(format, i, out.spec);
    }
    SkipLengthLetters(format, i);
    if (i >= format.size()) return false;
    char emitted;
    if (!ConversionType(format[i], out.type, emitted)) return false;
    out.spec += emitted;
    out.length = i + 1 - start;
    return true;
}

// snprintf into the piece buffer; the piece ends at the first NUL, since
// texts end there ("%c" of 0 gives nothing).
template <typename T>
void AppendPiece(std::string& output, std::vector<char>& buffer, const std::string& spec, T value) {
    int n = std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    if (n < 0) return;
    output.append(buffer.data(), std::strlen(buffer.data()));
}

unsigned char FirstCharacter(const Variant& value) {
    if (value.IsString()) return value.AsString().empty() ? 0 : static_cast<unsigned char>(value.AsString()[0]);
    return static_cast<unsigned char>(value.AsInt());
}

void FormatValue(std::string& output, std::vector<char>& buffer, const Conversion& c, const Variant& value) {
    if (!value.IsNumber() && !value.IsString()) return;  // arrays give an empty piece
    switch (c.type) {
    case ArgType::Int: AppendPiece(output, buffer, c.spec, static_cast<int>(value.AsInt())); break;
    case ArgType::Unsigned:
        AppendPiece(output, buffer, c.spec, static_cast<unsigned>(static_cast<uint32_t>(value.AsInt())));
        break;
    case ArgType::Char: AppendPiece(output, buffer, c.spec, static_cast<int>(FirstCharacter(value))); break;
    case ArgType::Double: AppendPiece(output, buffer, c.spec, value.AsNumber()); break;
    case ArgType::Text: {
        // A text longer than a piece is cut before formatting.
        std::string text = value.AsString().substr(0, kMaxFormatPiece);
        AppendPiece(output, buffer, c.spec, text.c_str());
        break;
    }
    }
}

}  // namespace

std::string StringFormat(std::string_view format, std::span<const Variant* const> values) {
    std::string output;
    std::vector<char> buffer(kMaxFormatPiece + 1);
    size_t next = 0;
    size_t i = 0;
    while (i < format.size()) {
        size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) percent = format.size();
        output.append(format.substr(i, percent - i));
        if (percent == format.size()) break;
        if (format.substr(percent, 2) == "%%") {
            output += '%';
            i = percent + 2;
            continue;
        }
        if (next >= values.size()) break;  // the rest of the format is dropped
        Conversion conversion;
        if (!ParseConversion(format, percent, conversion)) {
            output += '%';
            i = percent + 1;
            continue;
        }
        FormatValue(output, buffer, conversion, *values[next++]);
        i = percent + conversion.length;
    }
    return output;
}

}  // namespace kestro
