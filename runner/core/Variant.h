// The one value type of the script language: a number, a text, an array of
// further values, or (only while passing ByRef arguments) a reference.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

enum class VariantKind : int32_t { Number = 1, String = 2, Array = 3, Reference = 4 };

// Dimension tables and subscript lists hold this many entries; message 125
// names the same maximum.
inline constexpr uint32_t kMaxDimensions = 64;
inline constexpr uint32_t kMaxArrayElements = 16777216;

// A bounded list of subscripts (or of dimension sizes for Dimension()).
class SubscriptList {
public:
    // The values are left unset: only the first Count() are ever read, and
    // most statements make a list they never fill.
    SubscriptList() {}
    SubscriptList(const SubscriptList& other) { *this = other; }
    SubscriptList& operator=(const SubscriptList& other) {
        if (this == &other) return *this;
        count_ = other.count_;
        std::copy_n(other.values_, count_, values_);
        return *this;
    }

    bool Push(int32_t value);  // false, nothing appended, when full
    void Clear() { count_ = 0; }
    uint32_t Count() const { return count_; }
    int32_t operator[](uint32_t i) const { return values_[i]; }

private:
    uint32_t count_ = 0;
    int32_t values_[kMaxDimensions];
};

class Variant;

// Elements live in chunks of this many, each made when one of its elements
// is first touched: an untouched stretch costs one pointer per chunk, and a
// loop over the array walks memory in order.
inline constexpr uint32_t kElementChunk = 64;

struct ArrayData {
    uint32_t dimensionCount = 0;
    uint32_t dimensionSizes[kMaxDimensions] = {};
    uint32_t elementCount = 0;
    std::vector<std::unique_ptr<Variant[]>> chunks;

    // Elements in chunk `c`: the last chunk holds only what is left, so a
    // small array costs only its own elements.
    uint32_t ChunkLength(size_t c) const {
        uint32_t first = static_cast<uint32_t>(c) * kElementChunk;
        return elementCount - first < kElementChunk ? elementCount - first : kElementChunk;
    }
};

class Variant {
public:
    Variant() = default;
    Variant(const Variant& other) { CopyFrom(other); }
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other) { CopyFrom(other); return *this; }
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() = default;

    static Variant FromInt(int32_t v) { Variant r; r.SetInt(v); return r; }
    static Variant FromNumber(double v) { Variant r; r.SetNumber(v); return r; }
    static Variant FromString(std::string_view s) { Variant r; r.SetString(s); return r; }

    void SetInt(int32_t v);
    void SetNumber(double v);
    void SetString(std::string_view s);
    void SetString(std::string&& s);
    void SetReference(Variant* target);
    void Reset();
    void CopyFrom(const Variant& source) {
        // A number without its text over a value without an array: the most
        // common copy by far.
        if (source.kind_ == VariantKind::Number && !source.textValid_ && !array_) {
            kind_ = VariantKind::Number;
            intValid_ = source.intValid_;
            numberValid_ = true;
            textValid_ = false;
            intValue_ = source.intValue_;
            numberValue_ = source.numberValue_;
            text_.clear();
            reference_ = nullptr;
            return;
        }
        CopyOther(source);
    }

    VariantKind Kind() const { return kind_; }
    bool IsNumber() const { return kind_ == VariantKind::Number; }
    bool IsString() const { return kind_ == VariantKind::String; }
    bool IsArray() const { return kind_ == VariantKind::Array; }
    bool IsReference() const { return kind_ == VariantKind::Reference; }
    bool IsIntegral() const;
    bool IsFractional() const { return IsNumber() && !IsIntegral(); }
    bool IsTrue() const;

    // Getters compute a form once and cache it, so they fill caches of a
    // const value without changing what it is.
    const std::string& AsString() const {
        return textValid_ && kind_ != VariantKind::Array && kind_ != VariantKind::Reference ? text_ : ComputeString();
    }
    double AsNumber() const { return kind_ == VariantKind::Number ? numberValue_ : ComputeNumber(); }
    int32_t AsInt() const {
        return intValid_ && kind_ != VariantKind::Array && kind_ != VariantKind::Reference ? intValue_ : ComputeInt();
    }
    Variant* Target() const { return reference_; }

    void ConvertToNumber();
    void ConvertToString();

    // Operators change this (the left operand) in place.
    void Add(const Variant& right);
    void Subtract(const Variant& right);
    void Multiply(const Variant& right);
    void Divide(const Variant& right);
    void Concat(const Variant& right);
    void LogicalNot();

    bool EqualsNoCase(const Variant& right) const;
    bool EqualsExact(const Variant& right) const;
    bool LessThan(const Variant& right) const;
    bool GreaterThan(const Variant& right) const;
    bool LogicalAnd(const Variant& right) const;
    bool LogicalOr(const Variant& right) const;

    // Arrays. Dimension() resets the value and makes it an array of the given
    // sizes; false (the value stays the Number 0) past kMaxArrayElements.
    bool Dimension(const SubscriptList& sizes);
    // The element at the given subscripts, created as Number 0 on first
    // touch; nullptr for a wrong subscript count or an index out of range.
    Variant* Element(const SubscriptList& subscripts);
    int32_t DimensionSize(uint32_t k) const;
    const ArrayData* Array() const { return array_.get(); }

private:
    void CopyOther(const Variant& source);
    const std::string& ComputeString() const;
    double ComputeNumber() const;
    int32_t ComputeInt() const;
    template <typename Op> void Arithmetic(const Variant& right, Op op);
    void DropCaches();

    VariantKind kind_ = VariantKind::Number;
    mutable bool intValid_ = false;
    mutable bool numberValid_ = true;
    mutable bool textValid_ = false;
    mutable int32_t intValue_ = 0;
    mutable double numberValue_ = 0.0;
    mutable std::string text_;
    Variant* reference_ = nullptr;
    std::unique_ptr<ArrayData> array_;
};

// Conversions shared with the built-ins.
std::string FormatNumber(double v);          // "%.15g", exponent of at least three digits
double ParseDecimal(std::string_view text);  // the C library's atof rules, decimal only
int32_t ParseInteger(std::string_view text); // atoi rules, wrapping modulo 2^32
int32_t TruncateToInt32(double v);           // toward zero to 64 bits, low 32 bits kept
int64_t TruncateToInt64(double v);           // 0 when |v| >= 2^63 or not a number
int CompareNoCase(std::string_view a, std::string_view b);  // folds A-Z only

}  // namespace kestro
