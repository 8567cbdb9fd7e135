// The evaluated arguments of one built-in call.
#pragma once

#include "core/InlineStack.h"
#include "core/Variant.h"

namespace kestro {

// The arguments as copies. at(i) past the end yields Number 0.
class ArgList {
public:
    int count() const { return static_cast<int>(items_.size()); }
    const Variant& at(int i) const {
        static const Variant kDefault;
        return i >= 0 && i < count() ? items_[static_cast<size_t>(i)] : kDefault;
    }
    Variant& Append(Variant value) {
        Variant& item = items_.emplace_back();
        item = std::move(value);
        return item;
    }
    // A new argument of Number 0, for the caller to fill in place.
    Variant& AppendNew() { return items_.emplace_back(); }
    void Clear() {
        while (!items_.empty()) items_.pop_back();
    }

private:
    // Most calls have few arguments: those need no heap.
    InlineStack<Variant, 4> items_;
};

}  // namespace kestro
