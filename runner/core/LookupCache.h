// What a variable name found when it was last looked up, kept beside the
// name (in its token) so that a line run again finds it without a search.
#pragma once

#include <cstdint>

namespace kestro {

class Variant;

struct LookupCache {
    // The variable table's generation at the lookup; 0 never matches.
    uint64_t generation = 0;
    Variant* target = nullptr;
};

}  // namespace kestro
