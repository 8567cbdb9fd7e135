#include "system/StringFormat.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace kestro {

namespace {

// Widths and precisions are capped so that no piece asks the C library for
// more than a piece may hold.
constexpr int kMaxWidth = static_cast<int>(kMaxFormatPiece);

// Room for one piece and its NUL; left unset until a conversion needs it.
struct PieceBuffer {
    std::unique_ptr<char[]> bytes;
    char* data() {
        if (!bytes) bytes = std::make_unique_for_overwrite<char[]>(size());
        return bytes.get();
    }
    static constexpr size_t size() { return kMaxFormatPiece + 1; }
};

enum class ArgType { Int, Unsigned, Char, Double, Text };

struct Conversion {
    std::string flags;      // each of "-+ #0" at most once
    int width = 0;          // 0: none
    std::string precision;  // "" or ".N"
    char character = 'd';   // as passed to the C library
    ArgType type = ArgType::Int;
    size_t length = 0;      // characters of the format it spans

    bool HasFlag(char f) const { return flags.find(f) != std::string::npos; }
    std::string Directive(bool withWidth) const {
        std::string directive = "%" + flags;
        if (withWidth && width > 0) directive += std::to_string(width);
        return directive + precision + character;
    }
};

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(std::string_view format, size_t& i) {
    int value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        value = value * 10 + (format[i++] - '0');
        if (value > kMaxWidth) value = kMaxWidth;
    }
    return value;
}

// Length letters change the type the C library reads; they are dropped
// because every value is passed as exactly the type its conversion expects.
void SkipLengthLetters(std::string_view format, size_t& i) {
    while (i < format.size()) {
        char c = format[i];
        if (c == 'I' && (format.substr(i + 1, 2) == "64" || format.substr(i + 1, 2) == "32")) i += 3;
        else if (c != '\0' && std::strchr("hlLIwjztq", c) != nullptr) ++i;
        else break;
    }
}

bool ConversionType(char c, Conversion& out) {
    out.character = c;
    switch (c) {
    case 'd': case 'i': out.type = ArgType::Int; return true;
    case 'o': case 'u': case 'x': case 'X': out.type = ArgType::Unsigned; return true;
    case 'e': case 'E': case 'f': case 'g': case 'G': out.type = ArgType::Double; return true;
    // Texts are 8-bit: the wide forms "C" and "S" format like "c" and "s".
    case 'c': case 'C': out.type = ArgType::Char; out.character = 'c'; return true;
    case 's': case 'S': out.type = ArgType::Text; out.character = 's'; return true;
    default: return false;
    }
}

// Parses the conversion that starts at format[start] == '%'. False when it
// is malformed: anything but flags, width, precision and length letters
// before the conversion character ('*' and '$' included), or none at all.
bool ParseConversion(std::string_view format, size_t start, Conversion& out) {
    size_t i = start + 1;
    for (; i < format.size() && IsFlag(format[i]); ++i)
        if (!out.HasFlag(format[i])) out.flags += format[i];
    out.width = ReadNumber(format, i);
    if (i < format.size() && format[i] == '.') {
        ++i;
        out.precision = std::to_string(ReadNumber(format, i));
        out.precision.insert(0, 1, '.');
    }
    SkipLengthLetters(format, i);
    if (i >= format.size() || !ConversionType(format[i], out)) return false;
    out.length = i + 1 - start;
    return true;
}

// snprintf into the piece buffer; the piece ends at the first NUL, since
// texts end there ("%c" of 0 gives nothing).
template <typename T>
std::string Piece(PieceBuffer& buffer, const std::string& directive, T value) {
    int n = std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    if (n < 0) return std::string();
    return std::string(buffer.data(), std::strlen(buffer.data()));
}

// Exponents get at least three digits, as in the text of every number
// (1e+015), whatever the C library prints.
void WidenExponent(std::string& piece) {
    size_t e = piece.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= piece.size() || (piece[e + 1] != '+' && piece[e + 1] != '-')) return;
    size_t digits = piece.size() - (e + 2);
    if (digits < 3) piece.insert(e + 2, 3 - digits, '0');
}

// The field width applied after the exponent is widened: spaces on the
// right for "-", zeros after the sign for "0" (numbers only), else spaces
// on the left.
void PadToWidth(std::string& piece, const Conversion& c) {
    if (piece.size() >= static_cast<size_t>(c.width)) return;
    size_t missing = static_cast<size_t>(c.width) - piece.size();
    size_t digitsAt = !piece.empty() && std::strchr("+- ", piece[0]) != nullptr ? 1 : 0;
    bool finite = digitsAt < piece.size() && IsDigit(piece[digitsAt]);
    if (c.HasFlag('-')) piece.append(missing, ' ');
    else if (c.HasFlag('0') && finite) piece.insert(digitsAt, missing, '0');
    else piece.insert(0, missing, ' ');
}

std::string FloatPiece(PieceBuffer& buffer, const Conversion& c, double value) {
    std::string piece = Piece(buffer, c.Directive(false), value);
    WidenExponent(piece);
    PadToWidth(piece, c);
    if (piece.size() > kMaxFormatPiece) piece.resize(kMaxFormatPiece);
    return piece;
}

unsigned char FirstCharacter(const Variant& value) {
    if (value.IsString()) return value.AsString().empty() ? 0 : static_cast<unsigned char>(value.AsString()[0]);
    return static_cast<unsigned char>(value.AsInt());
}

std::string FormatValue(PieceBuffer& buffer, const Conversion& c, const Variant& value) {
    if (!value.IsNumber() && !value.IsString()) return std::string();  // arrays give an empty piece
    std::string directive = c.Directive(true);
    switch (c.type) {
    case ArgType::Int: return Piece(buffer, directive, static_cast<int>(value.AsInt()));
    case ArgType::Unsigned: return Piece(buffer, directive, static_cast<unsigned>(static_cast<uint32_t>(value.AsInt())));
    case ArgType::Char: return Piece(buffer, directive, static_cast<int>(FirstCharacter(value)));
    case ArgType::Double: return FloatPiece(buffer, c, value.AsNumber());
    case ArgType::Text:
        // A text longer than a piece is cut before formatting.
        return Piece(buffer, directive, value.AsString().substr(0, kMaxFormatPiece).c_str());
    }
    return std::string();
}

}  // namespace

std::string StringFormat(std::string_view format, std::span<const Variant* const> values) {
    std::string output;
    PieceBuffer buffer;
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
        output += FormatValue(buffer, conversion, *values[next++]);
        i = percent + conversion.length;
    }
    return output;
}

}  // namespace kestro
