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
    // When the name was a parameter: its place among the call's parameters
    // and the declaration's name. Every call of the function binds its
    // parameters in the same places, so the next call finds it there.
    int32_t parameter = -1;
    const VariableName* parameterName = nullptr;
};

}  // namespace kestro
