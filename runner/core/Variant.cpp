/*
 * Implements the conversions, copying, operators and array storage of the value type. A value is a
 * double plus one tagged word. Texts live in reference-counted SharedText blocks that cache their
 * parsed number and integer, and a Number gains such a block as its text form on first AsString.
 * The setters save the old bits, install the new ones and release the old last, so a source inside
 * the old contents stays readable. Array elements sit in lazily made chunks of kElementChunk, kept
 * as bare doubles until a non-number is stored or a pointer is asked for.
 */
#include "core/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestro {

namespace {

// Returned by reference from ComputeString for values with no text, so it must outlive every
// caller.
const std::string kEmptyText;

// The C locale's isspace set: space plus the codes from tab through carriage return.
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ASCII letters only; bytes above 127 pass unchanged whatever the locale.
unsigned char FoldAsciiLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

bool SubscriptList::Push(int32_t value) {
    if (count_ >= kMaxDimensions) return false;
    values_[count_++] = value;
    return true;
}

// Examples: 123.0 gives "123", -0.0 gives "-0", 0.5 gives "0.5", 1e20 gives "1e+020".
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
    // A negative n (an encoding failure) yields the empty text; 64 bytes hold any "%.15g" output.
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

// Examples: "  -42abc" gives -42 without strtod; "1.5e3" gives 1500; "1e" stops before the bare
// 'e' and gives 1; "-" and "." give 0.
double ParseDecimal(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n && IsCSpace(text[i])) ++i;
    size_t start = i;
    bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t mantissaDigits = 0;
    int64_t whole = 0;  // the digits before any point, while they are few
    while (i < n && IsDigit(text[i])) {
        // Digits past the fifteenth are still counted, which makes the text not simple, so it goes
        // to strtod; the first fifteen fit easily in int64_t.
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

// Unsigned arithmetic wraps, so "4294967297" gives 1 and "-5" becomes 0u - 5, which casts back to
// -5.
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
    // The negated test also fails for not-a-number; both bounds are exclusive, so -2^63 itself
    // gives 0.
    if (!(v > -kTwo63 && v < kTwo63)) return 0;  // also not-a-number
    return static_cast<int64_t>(v);
}

int32_t TruncateToInt32(double v) {
    // Example: 4294967297.0 truncates to 4294967297, whose low 32 bits are 1; -1.5 gives -1
    // through all-ones bits.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(TruncateToInt64(v))));
}

// Compares folded bytes as unsigned; when one text is a prefix of the other, the shorter sorts
// first, so "ab" < "ABC".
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

// Numbers with a text form and Strings both hold a SharedText; the last holder deletes it. An
// array's data is deleted with all its elements.
void Variant::ReleaseOwned(uintptr_t bits) {
    uintptr_t pointer = bits & ~kTagMask;
    switch (bits & kTagMask) {
    case kNumberTag:
    case kStringTag: {
        auto* text = reinterpret_cast<SharedText*>(pointer);
        if (--text->refs == 0) delete text;
        break;
    }
    case kArrayTag: delete reinterpret_cast<ArrayData*>(pointer); break;
    default: break;  // a reference owns nothing
    }
}

void Variant::SetString(std::string_view s) {
    std::string copy(s);  // s may point into this value's own text
    SetString(std::move(copy));
}

// A String keeps number_ at 0; the old contents are released only after the new text is in place.
void Variant::SetString(std::string&& s) {
    uintptr_t old = bits_;
    number_ = 0.0;
    if (s.empty()) {
        bits_ = kStringTag;  // the empty text needs no block
    } else {
        auto* text = new SharedText;
        text->text = std::move(s);
        bits_ = reinterpret_cast<uintptr_t>(text) | kStringTag;
    }
    Release(old);
}

void Variant::SetReference(Variant* target) {
    uintptr_t old = bits_;
    number_ = 0.0;
    bits_ = reinterpret_cast<uintptr_t>(target) | kReferenceTag;
    Release(old);
}

namespace {

// A deep copy. Chunks never made stay empty and still read as 0. Value chunks copy element by
// element, sharing texts by count. Number chunks are copied whole, so their storage needs no
// zeroing.
ArrayData* CopyArray(const ArrayData& from) {
    auto* copy = new ArrayData;
    copy->dimensionCount = from.dimensionCount;
    std::memcpy(copy->dimensionSizes, from.dimensionSizes, sizeof copy->dimensionSizes);
    copy->elementCount = from.elementCount;
    copy->chunks.resize(from.chunks.size());
    for (size_t c = 0; c < from.chunks.size(); ++c) {
        const ElementChunk& chunk = from.chunks[c];
        uint32_t length = from.ChunkLength(c);
        if (chunk.values) {
            copy->chunks[c].values = std::make_unique<Variant[]>(length);
            for (uint32_t i = 0; i < length; ++i) copy->chunks[c].values[i].CopyFrom(chunk.values[i]);
        } else if (chunk.numbers) {
            copy->chunks[c].numbers = std::make_unique_for_overwrite<double[]>(length);
            std::memcpy(copy->chunks[c].numbers.get(), chunk.numbers.get(), length * sizeof(double));
        }
    }
    return copy;
}

}  // namespace

// Arrays are copied deeply. A text block, of a String or of a Number's text form, is shared by
// raising its count. A reference copies only the pointer.
void Variant::CopyOther(const Variant& source) {
    if (this == &source) return;
    // The source may live inside this value's own array: everything is taken
    // from it before the old contents go.
    uintptr_t bits = source.bits_;
    if (source.IsArray()) {
        bits = reinterpret_cast<uintptr_t>(CopyArray(*source.ArrayPointer())) | kArrayTag;
    } else if (source.IsPlain() && source.Pointer() != 0) {
        ++source.Text()->refs;
    }
    uintptr_t old = bits_;
    number_ = source.number_;
    bits_ = bits;
    Release(old);
}

// Not-a-number fails the equality. Magnitudes of 2^63 and up truncate to 0 and so count as not
// integral: 1e19 gives false.
bool Variant::IsIntegral() const {
    return IsNumber() && number_ == static_cast<double>(TruncateToInt64(number_));
}

// A String is true when non-empty, so "0" is true; arrays and references are false.
bool Variant::IsTrue() const {
    switch (bits_ & kTagMask) {
    case kNumberTag: return number_ != 0.0;
    case kStringTag: return !StringText().empty();
    default: return false;
    }
}

std::string_view Variant::StringText() const {
    return Pointer() != 0 ? std::string_view(Text()->text) : std::string_view();
}

// For a Number with no text form yet, the view points into `buffer`, which must outlive it. Empty
// Strings, arrays and references give an empty view.
std::string_view Variant::TextForm(std::string& buffer) const {
    if (!IsPlain()) return {};
    if (Pointer() != 0) return Text()->text;
    if (IsString()) return {};
    buffer = FormatNumber(number_);
    return buffer;
}

// bits_ is mutable, so a const Number can keep its text form; it is only reached while a Number's
// word holds no pointer, so nothing is lost.
const std::string& Variant::ComputeString() const {
    if (!IsNumber()) return kEmptyText;  // an empty String, an array or a reference
    auto* text = new SharedText;
    text->text = FormatNumber(number_);
    bits_ = reinterpret_cast<uintptr_t>(text) | kNumberTag;
    return text->text;
}

// Parsed once per block; every value sharing the block sees the cached result. The empty String
// gives 0.
double Variant::ComputeNumber() const {
    if (!IsString() || Pointer() == 0) return 0.0;
    SharedText& text = *Text();
    if (!text.numberValid) {
        text.numberValue = ParseDecimal(text.text);
        text.numberValid = true;
    }
    return text.numberValue;
}

int32_t Variant::ComputeInt() const {
    if (!IsString() || Pointer() == 0) return 0;
    SharedText& text = *Text();
    if (!text.intValid) {
        text.intValue = ParseInteger(text.text);
        text.intValid = true;
    }
    return text.intValue;
}

void Variant::ConvertToNumber() {
    if (!IsString()) return;
    SetNumber(AsNumber());
}

// After AsString the pointer is the number's text block; retagging makes that same block the
// String's text, with its count unchanged.
void Variant::ConvertToString() {
    if (!IsNumber()) return;
    AsString();  // makes the text form, which the String keeps
    number_ = 0.0;
    bits_ = Pointer() | kStringTag;
}

// Copy on write: a shared block is copied and its count lowered without freeing, since others hold
// it. A new block starts with no cached forms. A reused block drops them because the caller is
// about to change the text.
SharedText& Variant::OwnText() {
    SharedText* text = Text();
    if (text == nullptr || text->refs > 1) {
        auto* own = new SharedText;
        if (text != nullptr) {
            own->text = text->text;
            --text->refs;  // others still hold it
        }
        bits_ = reinterpret_cast<uintptr_t>(own) | kStringTag;
        return *own;
    }
    text->numberValid = false;
    text->intValid = false;
    return *text;
}

// A non-plain operand leaves the left one unchanged. `r` is read before the conversion because
// `right` may be this value. Example: "3" + 4 gives 7.
template <typename Op>
void Variant::Arithmetic(const Variant& right, Op op) {
    if (!IsPlain() || !right.IsPlain()) return;
    double r = right.AsNumber();
    ConvertToNumber();
    // Stored to the double field before anything reads it, so the i686
    // build rounds each result alike on every path.
    SetNumber(KeepLeftNaN(op(number_, r), number_, r));
}

void Variant::Add(const Variant& right) { Arithmetic(right, [](double a, double b) { return a + b; }); }
void Variant::Subtract(const Variant& right) { Arithmetic(right, [](double a, double b) { return a - b; }); }
void Variant::Multiply(const Variant& right) { Arithmetic(right, [](double a, double b) { return a * b; }); }
void Variant::Divide(const Variant& right) { Arithmetic(right, [](double a, double b) { return a / b; }); }

// The right text is taken before the left changes. Example: x = "ab"; x concatenated with itself
// copies the tail first and gives "abab". An empty tail still turns the left into a String: 5 with
// "" gives "5".
void Variant::Concat(const Variant& right) {
    if (!IsPlain() || !right.IsPlain()) return;
    std::string buffer;
    std::string_view tail = right.TextForm(buffer);
    if (&right == this && buffer.empty()) {
        buffer.assign(tail);  // the text is about to change under the view
        tail = buffer;
    }
    ConvertToString();
    if (tail.empty()) return;
    OwnText().text.append(tail);
}

// AsInt truncates, so NOT 0.5 gives 1.
void Variant::LogicalNot() {
    if (!IsPlain()) return;
    ConvertToNumber();
    SetInt(AsInt() == 0 ? 1 : 0);
}

// Two Strings compare without case; otherwise both sides compare as numbers, so "10" equals 10 and
// "abc" equals 0.
bool Variant::EqualsNoCase(const Variant& right) const {
    if (!IsPlain() || !right.IsPlain()) return false;
    if (IsString() && right.IsString()) return CompareNoCase(StringText(), right.StringText()) == 0;
    return AsNumber() == right.AsNumber();
}

// Compares text forms, so case matters and 10 equals "10" but 1 differs from "1.0".
bool Variant::EqualsExact(const Variant& right) const {
    if (!IsPlain() || !right.IsPlain()) return false;
    std::string leftBuffer, rightBuffer;
    return TextForm(leftBuffer) == right.TextForm(rightBuffer);
}

bool Variant::LessThan(const Variant& right) const {
    if (!IsPlain() || !right.IsPlain()) return false;
    if (IsString() && right.IsString()) return CompareNoCase(StringText(), right.StringText()) < 0;
    return AsNumber() < right.AsNumber();
}

bool Variant::GreaterThan(const Variant& right) const {
    if (!IsPlain() || !right.IsPlain()) return false;
    if (IsString() && right.IsString()) return CompareNoCase(StringText(), right.StringText()) > 0;
    return AsNumber() > right.AsNumber();
}

// Numeric, so "abc" is false here although IsTrue calls it true.
bool Variant::LogicalAnd(const Variant& right) const {
    if (!IsPlain() || !right.IsPlain()) return false;
    return AsNumber() != 0.0 && right.AsNumber() != 0.0;
}

bool Variant::LogicalOr(const Variant& right) const {
    if (!IsPlain() || !right.IsPlain()) return false;
    return AsNumber() != 0.0 || right.AsNumber() != 0.0;
}

// Reset runs first, so a failure leaves Number 0. A negative size becomes a huge unsigned factor
// and fails. The product is checked after every step, so the uint64_t never overflows. A zero size
// gives no elements; an empty list gives one element.
bool Variant::Dimension(const SubscriptList& sizes) {
    Reset();
    uint64_t product = 1;
    for (uint32_t i = 0; i < sizes.Count(); ++i) {
        product *= static_cast<uint32_t>(sizes[i]);
        if (product > kMaxArrayElements) return false;
    }
    auto* data = new ArrayData;
    data->dimensionCount = sizes.Count();
    for (uint32_t i = 0; i < sizes.Count(); ++i) data->dimensionSizes[i] = static_cast<uint32_t>(sizes[i]);
    data->elementCount = static_cast<uint32_t>(product);
    data->chunks.resize((product + kElementChunk - 1) / kElementChunk);
    bits_ = reinterpret_cast<uintptr_t>(data) | kArrayTag;
    return true;
}

// A chunk never made reads as 0.
void ArrayData::Read(uint32_t slot, Variant& out) const {
    const ElementChunk& chunk = chunks[slot / kElementChunk];
    uint32_t i = slot % kElementChunk;
    if (chunk.values) {
        out.CopyFrom(chunk.values[i]);
    } else {
        out.SetNumber(chunk.numbers ? chunk.numbers[i] : 0.0);
    }
}

// Moving the numbers into values frees the double storage; stores into this chunk go to its values
// from then on.
Variant* ArrayData::ValuesOf(size_t c) {
    ElementChunk& chunk = chunks[c];
    if (!chunk.values) {
        uint32_t length = ChunkLength(c);
        chunk.values = std::make_unique<Variant[]>(length);
        if (chunk.numbers) {
            for (uint32_t i = 0; i < length; ++i) chunk.values[i].SetNumber(chunk.numbers[i]);
            chunk.numbers.reset();
        }
    }
    return chunk.values.get();
}

// Negative subscripts become huge unsigned indices and fail the bound. Example: sizes {3, 4} with
// subscripts (2, 1) give slot 2 * 4 + 1 = 9.
int64_t Variant::SlotOf(const SubscriptList& subscripts) const {
    if (!IsArray()) return -1;
    const ArrayData& array = *ArrayPointer();
    if (subscripts.Count() != array.dimensionCount) return -1;
    int64_t slot = 0;
    for (uint32_t i = 0; i < subscripts.Count(); ++i) {
        uint32_t index = static_cast<uint32_t>(subscripts[i]);
        if (index >= array.dimensionSizes[i]) return -1;
        slot = slot * array.dimensionSizes[i] + index;
    }
    return slot;
}

Variant* Variant::Element(const SubscriptList& subscripts) {
    int64_t slot = SlotOf(subscripts);
    if (slot < 0) return nullptr;
    return &ArrayPointer()->ValuesOf(static_cast<size_t>(slot / kElementChunk))[slot % kElementChunk];
}

bool Variant::ReadElement(const SubscriptList& subscripts, Variant& out) const {
    int64_t slot = SlotOf(subscripts);
    if (slot < 0) return false;
    ArrayPointer()->Read(static_cast<uint32_t>(slot), out);
    return true;
}

// A number stored where the chunk has no values stays a bare double; anything else moves the chunk
// to values and moves `value` in.
bool Variant::StoreElement(const SubscriptList& subscripts, Variant&& value) {
    int64_t slot = SlotOf(subscripts);
    if (slot < 0) return false;
    ArrayData& array = *ArrayPointer();
    size_t c = static_cast<size_t>(slot / kElementChunk);
    size_t i = static_cast<size_t>(slot % kElementChunk);
    ElementChunk& chunk = array.chunks[c];
    if (!chunk.values && value.IsNumber()) {
        // Made zeroed: the elements not stored yet are Number 0.
        if (!chunk.numbers) chunk.numbers = std::make_unique<double[]>(array.ChunkLength(c));
        chunk.numbers[i] = value.number_;
        return true;
    }
    array.ValuesOf(c)[i] = std::move(value);
    return true;
}

// k is 1-based; k = 0 gives the dimension count, and any k past it gives 0.
int32_t Variant::DimensionSize(uint32_t k) const {
    if (!IsArray()) return 0;
    const ArrayData& array = *ArrayPointer();
    if (k == 0) return static_cast<int32_t>(array.dimensionCount);
    if (k <= array.dimensionCount) return static_cast<int32_t>(array.dimensionSizes[k - 1]);
    return 0;
}

}  // namespace kestro
