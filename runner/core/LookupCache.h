// What a variable name found when it was last looked up, kept beside the
// name (in its token) so that a line run again finds it without a search.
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
    // The name folded and hashed once, for the lookups that miss.
    VariableName name;
    bool nameReady = false;
};

// What a function or macro name found when it was last looked up, kept in
// its token: neither table changes while a script runs.
struct ResolvedName {
    uint64_t version = 0;  // the table's; 0 never matches
    const void* entry = nullptr;
};

}  // namespace kestro
