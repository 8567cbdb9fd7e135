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
// is first stored: an untouched stretch costs two pointers per chunk and
// reads as Number 0, and a loop over the array walks memory in order.
inline constexpr uint32_t kElementChunk = 64;

// A chunk holds bare doubles (8 bytes an element, where a value takes 16)
// while nothing but numbers has been stored in it, and values from the
// first other value stored, or the first pointer asked for, on.
struct ElementChunk {
    std::unique_ptr<Variant[]> values;
    std::unique_ptr<double[]> numbers;
};

struct ArrayData {
    uint32_t dimensionCount = 0;
    uint32_t dimensionSizes[kMaxDimensions] = {};
    uint32_t elementCount = 0;
    std::vector<ElementChunk> chunks;

    // Elements in chunk `c`: the last chunk holds only what is left, so a
    // small array costs only its own elements.
    uint32_t ChunkLength(size_t c) const {
        uint32_t first = static_cast<uint32_t>(c) * kElementChunk;
        return elementCount - first < kElementChunk ? elementCount - first : kElementChunk;
    }
    // A copy of the element at `slot` (row-major, below elementCount).
    void Read(uint32_t slot, Variant& out) const;
    // The values of chunk `c`, made (from its numbers, if any) when it has none.
    Variant* ValuesOf(size_t c);
};

// Conversions shared with the built-ins.
std::string FormatNumber(double v);          // "%.15g", exponent of at least three digits
double ParseDecimal(std::string_view text);  // the C library's atof rules, decimal only
int32_t ParseInteger(std::string_view text); // atoi rules, wrapping modulo 2^32
int32_t TruncateToInt32(double v);           // toward zero to 64 bits, low 32 bits kept
int64_t TruncateToInt64(double v);           // 0 when |v| >= 2^63 or not a number
int CompareNoCase(std::string_view a, std::string_view b);  // folds A-Z only

// The result of `left op right` for + - * /: when both operands are
// not-a-numbers the left one, whichever order the compiler or the
// processor took them in (a script sees the sign through StringFormat).
inline double KeepLeftNaN(double result, double left, double right) {
    if (result == result) return result;
    if (left != left) return left;
    return right != right ? right : result;
}

// A text and the number and integer read from it, shared by every value
// that holds the same text. The forms are computed once, on first use; a
// holder that changes the text takes a block of its own first (copy on
// write). The program runs scripts on one thread, so a plain count will do.
struct SharedText {
    uint32_t refs = 1;
    bool numberValid = false;
    bool intValid = false;
    int32_t intValue = 0;
    double numberValue = 0.0;
    std::string text;
};

// 16 bytes: the number, and one word holding a pointer and the kind. The
// pointer's two low bits are free (every pointee is aligned to at least 4)
// and hold the kind:
//   Number     the double; the pointer, if any, is its text form (SharedText)
//   String     the pointer is the SharedText; none means the empty text
//   Array      the pointer owns the ArrayData
//   Reference  the pointer is the target, not owned
class alignas(8) Variant {
public:
    Variant() = default;
    Variant(const Variant& other) { CopyFrom(other); }
    Variant(Variant&& other) noexcept : number_(other.number_), bits_(other.bits_) {
        other.number_ = 0.0;
        other.bits_ = 0;
    }
    Variant& operator=(const Variant& other) { CopyFrom(other); return *this; }
    Variant& operator=(Variant&& other) noexcept {
        if (this == &other) return *this;
        uintptr_t old = bits_;
        number_ = other.number_;
        bits_ = other.bits_;
        other.number_ = 0.0;
        other.bits_ = kNumberTag;
        // The old contents go last: an old array may hold `other` itself.
        Release(old);
        return *this;
    }
    ~Variant() { Release(bits_); }

    static Variant FromInt(int32_t v) { Variant r; r.SetInt(v); return r; }
    static Variant FromNumber(double v) { Variant r; r.SetNumber(v); return r; }
    static Variant FromString(std::string_view s) { Variant r; r.SetString(s); return r; }

    void SetInt(int32_t v) { SetNumber(v); }
    void SetNumber(double v) {
        uintptr_t old = bits_;
        number_ = v;
        bits_ = kNumberTag;
        Release(old);
    }
    void SetString(std::string_view s);
    void SetString(std::string&& s);
    void SetReference(Variant* target);
    void Reset() { SetNumber(0.0); }
    void CopyFrom(const Variant& source) {
        // Number onto number, neither with a text form: the most common copy
        // by far.
        if ((bits_ | source.bits_) == kNumberTag) {
            number_ = source.number_;
            return;
        }
        CopyOther(source);
    }

    VariantKind Kind() const { return static_cast<VariantKind>((bits_ & kTagMask) + 1); }
    bool IsNumber() const { return (bits_ & kTagMask) == kNumberTag; }
    bool IsString() const { return (bits_ & kTagMask) == kStringTag; }
    bool IsArray() const { return (bits_ & kTagMask) == kArrayTag; }
    bool IsReference() const { return (bits_ & kTagMask) == kReferenceTag; }
    bool IsIntegral() const;
    bool IsFractional() const { return IsNumber() && !IsIntegral(); }
    bool IsTrue() const;

    // A number's text form is made on first use and kept with the value
    // (shared by its copies), so the text stays valid, as a text's does,
    // until the value changes or goes.
    const std::string& AsString() const {
        if (IsPlain() && Pointer() != 0) return Text()->text;
        return ComputeString();
    }
    double AsNumber() const { return IsNumber() ? number_ : ComputeNumber(); }
    int32_t AsInt() const {
        if (!IsNumber()) return ComputeInt();
        if (number_ >= -2147483648.0 && number_ < 2147483648.0) return static_cast<int32_t>(number_);
        return TruncateToInt32(number_);
    }
    Variant* Target() const { return IsReference() ? reinterpret_cast<Variant*>(Pointer()) : nullptr; }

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
    // The pointer stays valid while the array does.
    Variant* Element(const SubscriptList& subscripts);
    // The same element, read into `out` or given `value`, without making a
    // pointer to it; false where Element() gives nullptr.
    bool ReadElement(const SubscriptList& subscripts, Variant& out) const;
    bool StoreElement(const SubscriptList& subscripts, Variant&& value);
    bool HasElement(const SubscriptList& subscripts) const { return SlotOf(subscripts) >= 0; }
    int32_t DimensionSize(uint32_t k) const;
    const ArrayData* Array() const { return IsArray() ? ArrayPointer() : nullptr; }

private:
    static constexpr uintptr_t kTagMask = 3;
    static constexpr uintptr_t kNumberTag = 0;  // the tags are the kind's code less one
    static constexpr uintptr_t kStringTag = 1;
    static constexpr uintptr_t kArrayTag = 2;
    static constexpr uintptr_t kReferenceTag = 3;

    // Frees what a value with these bits owns.
    static void Release(uintptr_t bits) {
        if (bits > kTagMask) ReleaseOwned(bits);
    }
    static void ReleaseOwned(uintptr_t bits);

    // The element's row-major place in the array, or -1 where there is none.
    int64_t SlotOf(const SubscriptList& subscripts) const;

    bool IsPlain() const { return (bits_ & kTagMask) <= kStringTag; }
    uintptr_t Pointer() const { return bits_ & ~kTagMask; }
    SharedText* Text() const { return reinterpret_cast<SharedText*>(Pointer()); }
    ArrayData* ArrayPointer() const { return reinterpret_cast<ArrayData*>(Pointer()); }
    // A number's or a text's text form without keeping it: `buffer` holds a
    // number's formatted form when it has none yet.
    std::string_view TextForm(std::string& buffer) const;
    std::string_view StringText() const;
    // The text of a String for this value alone, its cached forms dropped.
    SharedText& OwnText();

    void CopyOther(const Variant& source);
    const std::string& ComputeString() const;
    double ComputeNumber() const;
    int32_t ComputeInt() const;
    template <typename Op> void Arithmetic(const Variant& right, Op op);

    double number_ = 0.0;          // the Number's value; 0 for the other kinds
    mutable uintptr_t bits_ = 0;   // pointer | tag; a number's text form fills in on first use
};

static_assert(sizeof(Variant) == 16, "a value is one double and one tagged pointer");
static_assert(alignof(SharedText) >= 4 && alignof(ArrayData) >= 4 && alignof(Variant) >= 4,
              "the two low bits of every pointer in a value hold its kind");

}  // namespace kestro
