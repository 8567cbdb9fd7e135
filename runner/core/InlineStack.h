// A stack whose first N elements live inside the object: the evaluator's
// stacks of a short expression cost no heap allocation.
#pragma once

#include <cstddef>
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

    void push_back(T value) {
        if (size_ < N) new (Slot(size_)) T(std::move(value));
        else overflow_.push_back(std::move(value));
        ++size_;
    }
    void pop_back() {
        --size_;
        if (size_ < N) Slot(size_)->~T();
        else overflow_.pop_back();
    }
    T& back() { return size_ <= N ? *Slot(size_ - 1) : overflow_.back(); }

private:
    T* Slot(size_t i) { return std::launder(reinterpret_cast<T*>(storage_ + i * sizeof(T))); }

    alignas(T) unsigned char storage_[N * sizeof(T)];
    size_t size_ = 0;
    std::vector<T> overflow_;  // elements past the first N
};

}  // namespace kestro
