// What a variable name found when it was last looked up, kept beside the
// name (in the compiled expression or statement) so that a line run again
// finds it without a search.
#pragma once

#include <cstdint>
#include <string>

namespace kestro {

class Variant;

// A variable name as the table compares it: folded, with its hash.
struct VariableName {
    std::string folded;
    uint32_t hash = 0;
};

struct LookupCache {
    // The generations of the lookup's scope level and of the globals then;
    // 0 never matches.
    uint64_t generation = 0;
    uint64_t globalGeneration = 0;
    Variant* target = nullptr;
    // When the name was a variable of the call: its place in the call's
    // frame. Every call of a function usually makes its variables in the
    // same order, so the next call finds it there.
    int32_t place = -1;
};

}  // namespace kestro
