#include "core/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestro {

namespace {

const std::string kEmptyText;

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned char FoldAsciiLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool IsPlain(const Variant& v) { return v.IsNumber() || v.IsString(); }

}  // namespace

bool SubscriptList::Push(int32_t value) {
    if (count_ >= kMaxDimensions) return false;
    values_[count_++] = value;
    return true;
}

std::string FormatNumber(double v) {
    // One form for both builds, whatever the C library would print.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buffer[64];
    // Whole numbers below 10^15 print as their digits under "%.15g" too;
    // they are by far the most common and need no formatting engine.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        if (v == 0.0) return std::signbit(v) ? "-0" : "0";
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(v));
        return std::string(buffer, end);
    }
    int n = std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    size_t e = text.find('e');
    if (e != std::string::npos) {
        // The exponent always has its sign and at least three digits: 1e+015.
        size_t digits = e + 2;
        size_t count = text.size() - digits;
        if (count < 3) text.insert(digits, 3 - count, '0');
    }
    return text;
}

double ParseDecimal(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && IsCSpace(text[i])) ++i;
    size_t start = i;
    bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    int64_t whole = 0;  // the digits before any point, while they are few
    while (i < n && IsDigit(text[i])) {
        if (++mantissaDigits <= 15) whole = whole * 10 + (text[i] - '0');
        ++i;
    }
    bool simple = mantissaDigits > 0 && mantissaDigits <= 15;
    if (i < n && text[i] == '.') {
        simple = false;
        ++i;
        while (i < n && IsDigit(text[i])) { ++i; ++mantissaDigits; }
    }
    if (mantissaDigits == 0) return 0.0;
    size_t end = i;
    // Up to 15 digits without point or exponent are exact in a double.
    if (simple && !(i < n && (text[i] == 'e' || text[i] == 'E'))) {
        double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            end = j;
        }
    }
    // strtod on the checked decimal prefix alone, so hexadecimal, "inf" and
    // "nan" texts are never read as numbers.
    std::string prefix(text.substr(start, end - start));
    return std::strtod(prefix.c_str(), nullptr);
}

int32_t ParseInteger(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    while (i < n && IsDigit(text[i])) value = value * 10u + static_cast<uint32_t>(text[i++] - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

int64_t TruncateToInt64(double v) {
    constexpr double kTwo63 = 9223372036854775808.0;
    if (!(v > -kTwo63 && v < kTwo63)) return 0;  // also not-a-number
    return static_cast<int64_t>(v);
}

int32_t TruncateToInt32(double v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TruncateToInt64(v))));
}

int CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = FoldAsciiLower(static_cast<unsigned char>(a[i]));
        unsigned char y = FoldAsciiLower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

Variant::Variant(Variant&& other) noexcept
    : kind_(other.kind_),
      intValid_(other.intValid_),
      numberValid_(other.numberValid_),
      textValid_(other.textValid_),
      intValue_(other.intValue_),
      numberValue_(other.numberValue_),
      text_(std::move(other.text_)),
      reference_(other.reference_),
      array_(std::move(other.array_)) {
    other.Reset();
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this == &other) return *this;
    kind_ = other.kind_;
    intValid_ = other.intValid_;
    numberValid_ = other.numberValid_;
    textValid_ = other.textValid_;
    intValue_ = other.intValue_;
    numberValue_ = other.numberValue_;
    text_ = std::move(other.text_);
    reference_ = other.reference_;
    // The old array goes last: it may hold `other` itself.
    std::unique_ptr<ArrayData> old = std::move(array_);
    array_ = std::move(other.array_);
    other.Reset();
    return *this;
}

void Variant::Reset() {
    kind_ = VariantKind::Number;
    intValid_ = false;
    numberValid_ = true;
    textValid_ = false;
    intValue_ = 0;
    numberValue_ = 0.0;
    text_.clear();
    reference_ = nullptr;
    if (array_) array_.reset();
}

void Variant::SetInt(int32_t v) {
    Reset();
    numberValue_ = v;
    intValue_ = v;
    intValid_ = true;
}

void Variant::SetNumber(double v) {
    Reset();
    numberValue_ = v;
}

void Variant::SetString(std::string_view s) {
    std::string copy(s);  // s may point into this value's own text
    SetString(std::move(copy));
}

void Variant::SetString(std::string&& s) {
    Reset();
    kind_ = VariantKind::String;
    numberValid_ = false;
    text_ = std::move(s);
    textValid_ = true;
}

void Variant::SetReference(Variant* target) {
    Reset();
    kind_ = VariantKind::Reference;
    numberValid_ = false;
    reference_ = target;
}

void Variant::CopyOther(const Variant& source) {
    if (this == &source) return;
    // The source may live inside this value's own array; copy before resetting.
    if (source.kind_ == VariantKind::Array) {
        std::unique_ptr<ArrayData> copy = std::make_unique<ArrayData>();
        const ArrayData& from = *source.array_;
        copy->dimensionCount = from.dimensionCount;
        std::memcpy(copy->dimensionSizes, from.dimensionSizes, sizeof copy->dimensionSizes);
        copy->elementCount = from.elementCount;
        copy->chunks.resize(from.chunks.size());
        for (size_t c = 0; c < from.chunks.size(); ++c) {
            if (!from.chunks[c]) continue;
            uint32_t length = from.ChunkLength(c);
            copy->chunks[c] = std::make_unique<Variant[]>(length);
            for (uint32_t i = 0; i < length; ++i) copy->chunks[c][i].CopyFrom(from.chunks[c][i]);
        }
        Reset();
        kind_ = VariantKind::Array;
        numberValid_ = false;
        array_ = std::move(copy);
        return;
    }
    if (array_) {
        // The source may be an element of this value's own array.
        Variant copy(source);
        *this = std::move(copy);
        return;
    }
    kind_ = source.kind_;
    intValid_ = source.intValid_;
    numberValid_ = source.numberValid_;
    textValid_ = source.textValid_;
    intValue_ = source.intValue_;
    numberValue_ = source.numberValue_;
    if (source.textValid_) text_ = source.text_;  // keeps this text's buffer
    else text_.clear();
    reference_ = source.reference_;
}

bool Variant::IsIntegral() const {
    return IsNumber() && numberValue_ == static_cast<double>(TruncateToInt64(numberValue_));
}

bool Variant::IsTrue() const {
    switch (kind_) {
    case VariantKind::Number: return numberValue_ != 0.0;
    case VariantKind::String: return !text_.empty();
    default: return false;
    }
}

const std::string& Variant::ComputeString() const {
    if (!IsPlain(*this)) return kEmptyText;
    if (!textValid_) {
        text_ = FormatNumber(numberValue_);
        textValid_ = true;
    }
    return text_;
}

double Variant::ComputeNumber() const {
    if (!IsPlain(*this)) return 0.0;
    if (!numberValid_) {
        numberValue_ = ParseDecimal(text_);
        numberValid_ = true;
    }
    return numberValue_;
}

int32_t Variant::ComputeInt() const {
    if (!IsPlain(*this)) return 0;
    if (!intValid_) {
        intValue_ = IsNumber() ? TruncateToInt32(numberValue_) : ParseInteger(text_);
        intValid_ = true;
    }
    return intValue_;
}

void Variant::ConvertToNumber() {
    if (!IsString()) return;
    SetNumber(AsNumber());
}

void Variant::ConvertToString() {
    if (!IsNumber()) return;
    std::string text = AsString();
    SetString(std::move(text));
}

void Variant::DropCaches() {
    intValid_ = false;
    textValid_ = false;
    text_.clear();
}

template <typename Op>
void Variant::Arithmetic(const Variant& right, Op op) {
    if (!IsPlain(*this) || !IsPlain(right)) return;
    double r = right.AsNumber();
    ConvertToNumber();
    numberValue_ = op(numberValue_, r);
    DropCaches();
}

void Variant::Add(const Variant& right) { Arithmetic(right, [](double a, double b) { return a + b; }); }
void Variant::Subtract(const Variant& right) { Arithmetic(right, [](double a, double b) { return a - b; }); }
void Variant::Multiply(const Variant& right) { Arithmetic(right, [](double a, double b) { return a * b; }); }
void Variant::Divide(const Variant& right) { Arithmetic(right, [](double a, double b) { return a / b; }); }

void Variant::Concat(const Variant& right) {
    if (!IsPlain(*this) || !IsPlain(right)) return;
    if (&right == this) {
        std::string tail = right.AsString();
        ConvertToString();
        text_ += tail;
    } else {
        ConvertToString();
        text_ += right.AsString();
    }
    numberValid_ = false;
    intValid_ = false;
}

void Variant::LogicalNot() {
    if (!IsPlain(*this)) return;
    ConvertToNumber();
    SetInt(AsInt() == 0 ? 1 : 0);
}

bool Variant::EqualsNoCase(const Variant& right) const {
    if (!IsPlain(*this) || !IsPlain(right)) return false;
    if (IsString() && right.IsString()) return CompareNoCase(text_, right.text_) == 0;
    return AsNumber() == right.AsNumber();
}

bool Variant::EqualsExact(const Variant& right) const {
    if (!IsPlain(*this) || !IsPlain(right)) return false;
    return AsString() == right.AsString();
}

bool Variant::LessThan(const Variant& right) const {
    if (!IsPlain(*this) || !IsPlain(right)) return false;
    if (IsString() && right.IsString()) return CompareNoCase(text_, right.text_) < 0;
    return AsNumber() < right.AsNumber();
}

bool Variant::GreaterThan(const Variant& right) const {
    if (!IsPlain(*this) || !IsPlain(right)) return false;
    if (IsString() && right.IsString()) return CompareNoCase(text_, right.text_) > 0;
    return AsNumber() > right.AsNumber();
}

bool Variant::LogicalAnd(const Variant& right) const {
    if (!IsPlain(*this) || !IsPlain(right)) return false;
    return AsNumber() != 0.0 && right.AsNumber() != 0.0;
}

bool Variant::LogicalOr(const Variant& right) const {
    if (!IsPlain(*this) || !IsPlain(right)) return false;
    return AsNumber() != 0.0 || right.AsNumber() != 0.0;
}

bool Variant::Dimension(const SubscriptList& sizes) {
    Reset();
    uint64_t product = 1;
    for (uint32_t i = 0; i < sizes.Count(); ++i) {
        product *= static_cast<uint32_t>(sizes[i]);
        if (product > kMaxArrayElements) return false;
    }
    auto data = std::make_unique<ArrayData>();
    data->dimensionCount = sizes.Count();
    for (uint32_t i = 0; i < sizes.Count(); ++i) data->dimensionSizes[i] = static_cast<uint32_t>(sizes[i]);
    data->elementCount = static_cast<uint32_t>(product);
    data->chunks.resize((product + kElementChunk - 1) / kElementChunk);
    kind_ = VariantKind::Array;
    numberValid_ = false;
    array_ = std::move(data);
    return true;
}

Variant* Variant::Element(const SubscriptList& subscripts) {
    if (!IsArray() || subscripts.Count() != array_->dimensionCount) return nullptr;
    uint64_t slot = 0;
    for (uint32_t i = 0; i < subscripts.Count(); ++i) {
        uint32_t index = static_cast<uint32_t>(subscripts[i]);
        if (index >= array_->dimensionSizes[i]) return nullptr;
        slot = slot * array_->dimensionSizes[i] + index;
    }
    std::unique_ptr<Variant[]>& chunk = array_->chunks[slot / kElementChunk];
    if (!chunk) chunk = std::make_unique<Variant[]>(array_->ChunkLength(slot / kElementChunk));
    return &chunk[slot % kElementChunk];
}

int32_t Variant::DimensionSize(uint32_t k) const {
    if (!IsArray()) return 0;
    if (k == 0) return static_cast<int32_t>(array_->dimensionCount);
    if (k <= array_->dimensionCount) return static_cast<int32_t>(array_->dimensionSizes[k - 1]);
    return 0;
}

}  // namespace kestro
