// Owners of the system resources that the dialog built-ins hold: each frees
// its resource when it goes, so no path can forget one.
#pragma once

#include <windows.h>

#include <utility>

namespace kestro {

// Traits give the resource's type, its empty value and how it is freed.
template <class Traits>
class Unique {
public:
    using Type = typename Traits::Type;

    Unique() = default;
    explicit Unique(Type value) : value_(value) {}
    ~Unique() { reset(); }
    Unique(Unique&& other) noexcept : value_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;

    Type get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::Empty(); }
    Type release() { return std::exchange(value_, Traits::Empty()); }
    void reset(Type value = Traits::Empty()) {
        Type old = std::exchange(value_, value);
        if (old != Traits::Empty()) Traits::Free(old);
    }

private:
    Type value_ = Traits::Empty();
};

struct WindowTraits {
    using Type = HWND;
    static Type Empty() { return nullptr; }
    static void Free(Type window) { DestroyWindow(window); }
};
struct FontTraits {
    using Type = HFONT;
    static Type Empty() { return nullptr; }
    static void Free(Type font) { DeleteObject(font); }
};
struct HandleTraits {
    using Type = HANDLE;
    static Type Empty() { return nullptr; }
    static void Free(Type handle) { CloseHandle(handle); }
};
// Files are invalid at INVALID_HANDLE_VALUE, not at null.
struct FileTraits {
    using Type = HANDLE;
    static Type Empty() { return INVALID_HANDLE_VALUE; }
    static void Free(Type handle) { CloseHandle(handle); }
};
struct GlobalTraits {
    using Type = HGLOBAL;
    static Type Empty() { return nullptr; }
    static void Free(Type memory) { GlobalFree(memory); }
};
struct DcTraits {
    using Type = HDC;
    static Type Empty() { return nullptr; }
    static void Free(Type dc) { DeleteDC(dc); }
};

using UniqueWindow = Unique<WindowTraits>;
using UniqueFont = Unique<FontTraits>;
using UniqueHandle = Unique<HandleTraits>;
using UniqueFile = Unique<FileTraits>;
using UniqueGlobal = Unique<GlobalTraits>;
using UniqueDc = Unique<DcTraits>;

// One reference to a COM object.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { reset(); }
    ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Where a call that makes the object stores it.
    Interface** put() {
        reset();
        return &object_;
    }
    void reset() {
        if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
    }

private:
    Interface* object_ = nullptr;
};

}  // namespace kestro
