#include "core/VariableTable.h"

#include "core/CodePage.h"

namespace kestro {

std::string FoldVariableName(std::string_view name) {
    std::string folded(name);
    codepage::LowerInPlace(folded);
    return folded;
}

VariableTable::Entry* VariableTable::LookupAt(const std::string& folded, int32_t level) {
    for (auto& slot : slots_) {
        if (slot && slot->level == level && slot->name == folded) return slot.get();
    }
    return nullptr;
}

// The current level first, then the globals, as the mode allows.
VariableTable::Entry* VariableTable::Lookup(const std::string& folded, ScopeMode mode) {
    if (mode != ScopeMode::GlobalOnly) {
        if (Entry* entry = LookupAt(folded, level_)) return entry;
    }
    if (mode != ScopeMode::LocalOnly) return LookupAt(folded, 0);
    return nullptr;
}

VariableTable::Entry* VariableTable::Create(std::string folded, int32_t level) {
    for (auto& slot : slots_) {
        if (slot) continue;
        slot = std::make_unique<Entry>();
        slot->name = std::move(folded);
        slot->level = level;
        return slot.get();
    }
    return nullptr;
}

bool VariableTable::Assign(std::string_view name, const Variant& value, ScopeMode mode) {
    std::string folded = FoldVariableName(name);
    Entry* entry = Lookup(folded, mode);
    if (entry == nullptr) entry = Create(std::move(folded), mode == ScopeMode::GlobalOnly ? 0 : level_);
    if (entry == nullptr) return false;
    // A reference entry's own value is written, not its target.
    entry->value.CopyFrom(value);
    return true;
}

Variant* VariableTable::Find(std::string_view name, ScopeMode mode) {
    Entry* entry = Lookup(FoldVariableName(name), mode);
    if (entry == nullptr) return nullptr;
    return entry->isReference ? entry->target : &entry->value;
}

bool VariableTable::BindReference(std::string_view name, Variant* target) {
    if (level_ <= 0 || target == nullptr) return false;
    Entry* entry = Create(FoldVariableName(name), level_);
    if (entry == nullptr) return false;
    entry->isReference = true;
    entry->target = target;
    return true;
}

void VariableTable::LeaveScope() {
    if (level_ <= 0) return;
    for (auto& slot : slots_) {
        if (slot && slot->level == level_) slot.reset();
    }
    --level_;
}

void VariableTable::DestroyAll() {
    for (auto& slot : slots_) slot.reset();
    level_ = 0;
}

}  // namespace kestro
