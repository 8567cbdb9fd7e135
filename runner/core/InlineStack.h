// A stack whose first N elements live inside the object: the evaluator's
// stacks of a short expression cost no heap allocation.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kestro {

template <typename T, size_t N>
class InlineStack {
public:
    InlineStack() = default;
    InlineStack(const InlineStack&) = delete;
    InlineStack& operator=(const InlineStack&) = delete;
    ~InlineStack() {
        while (size_ > 0) pop_back();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push_back(T value) { emplace_back() = std::move(value); }
    // A new default element on top. The evaluator does this for every
    // operand: the inline case stays in the caller, the rare one does not.
    [[gnu::always_inline]] T& emplace_back() {
        if (size_ < N) return *new (Slot(size_++)) T();
        return EmplaceOverflow();
    }
    [[gnu::always_inline]] void pop_back() {
        --size_;
        if (size_ < N) Slot(size_)->~T();
        else overflow_->pop_back();
    }
    T& back() { return (*this)[size_ - 1]; }
    T& operator[](size_t i) { return i < N ? *Slot(i) : (*overflow_)[i - N]; }
    const T& operator[](size_t i) const { return i < N ? *Slot(i) : (*overflow_)[i - N]; }

private:
    [[gnu::noinline]] T& EmplaceOverflow() {
        if (!overflow_) overflow_ = std::make_unique<std::vector<T>>();
        ++size_;
        return overflow_->emplace_back();
    }

    T* Slot(size_t i) { return std::launder(reinterpret_cast<T*>(storage_ + i * sizeof(T))); }
    const T* Slot(size_t i) const { return std::launder(reinterpret_cast<const T*>(storage_ + i * sizeof(T))); }

    alignas(T) unsigned char storage_[N * sizeof(T)];
    size_t size_ = 0;
    // Elements past the first N, made on first need: a stack that never
    // grows past them costs one test to tear down.
    std::unique_ptr<std::vector<T>> overflow_;
};

}  // namespace kestro
