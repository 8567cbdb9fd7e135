// Shared by the tests of the dialog layouts: argument lists from values, and
// how places show in failed tests.
#pragma once

#include <ostream>
#include <vector>

#include "core/ArgList.h"
#include "dialogs/DialogGeometry.h"

namespace kestro {

inline void PrintTo(const Bounds& b, std::ostream* out) {
    *out << "{" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << "}";
}

namespace test {

// ArgList neither copies nor moves: it is filled where it lives.
inline void Fill(ArgList& list, const std::vector<Variant>& values) {
    for (const Variant& v : values) list.Append(v);
}

}  // namespace test
}  // namespace kestro
