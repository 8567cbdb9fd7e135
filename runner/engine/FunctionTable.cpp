#include "engine/FunctionTable.h"

#include "core/Variant.h"

namespace kestro {

const FunctionEntry* FunctionTable::FindFunction(std::string_view name) const {
    for (const FunctionEntry& entry : entries_) {
        if (entry.name.size() == name.size() && CompareNoCase(entry.name, name) == 0) return &entry;
    }
    return nullptr;
}

}  // namespace kestro
