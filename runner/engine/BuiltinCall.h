// The contract of built-in functions: what every handler receives and returns.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/InlineStack.h"
#include "core/Variant.h"

namespace kestro {

class Engine;

// The evaluated arguments of one call, as copies. at(i) past the end yields
// Number 0.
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

// A handler starts with result = integer 1 and @error = 0. It reports an
// ordinary failure through its result and engine.SetError(n), returning 0; it
// returns non-zero only after it has reported a fatal script error.
using BuiltinHandler = int (*)(Engine& engine, ArgList& args, Variant& result);

// Each family of built-ins lists its handlers by name in one table.
struct BuiltinRegistration {
    std::string_view name;
    BuiltinHandler handler;
};

}  // namespace kestro
