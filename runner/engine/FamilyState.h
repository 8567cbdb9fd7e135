// State that a family of built-ins keeps for the whole run (open files, hot
// keys, the window search). The engine owns it without knowing its type, so
// a test's fresh engine starts afresh and the engine's end releases what a
// family holds.
#pragma once

#include <cstdint>

namespace kestro {

class FamilyState {
public:
    virtual ~FamilyState() = default;
};

int32_t NextFamilySlot();

// Each type of family state has its own slot in every engine.
template <class State>
int32_t FamilySlot() {
    static const int32_t slot = NextFamilySlot();
    return slot;
}

}  // namespace kestro
