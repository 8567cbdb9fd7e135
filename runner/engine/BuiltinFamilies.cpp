#include "engine/BuiltinFamilies.h"

namespace kestro {

// Each family lists its handlers in a table of its own file.
std::span<const BuiltinRegistration> CoreBuiltins();

std::span<const BuiltinFamily> BuiltinFamilies() {
    static constexpr BuiltinFamily kFamilies[] = {
        CoreBuiltins,
    };
    return kFamilies;
}

}  // namespace kestro
