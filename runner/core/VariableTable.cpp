#include "core/VariableTable.h"

#include "core/CodePage.h"

namespace kestro {

namespace {

// FNV-1a: names are short.
uint32_t NameHash(std::string_view folded) {
    uint32_t hash = 2166136261u;
    for (char c : folded) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The level is mixed in, so the locals of each call of a recursive function
// spread over the buckets.
size_t BucketOf(uint32_t nameHash, int32_t level, size_t buckets) {
    uint32_t mixed = nameHash ^ (static_cast<uint32_t>(level) * 0x9E3779B9u);
    mixed ^= mixed >> 15;
    mixed *= 0x2C1B3C6Du;
    mixed ^= mixed >> 12;
    return mixed & (buckets - 1);
}

}  // namespace

std::string FoldVariableName(std::string_view name) {
    std::string folded(name);
    codepage::LowerInPlace(folded);
    return folded;
}

VariableTable::VariableTable() {
    buckets_.fill(kNoSlot);
    freeSlots_.reserve(kMaxVariables);
    // Handed out from the back: slot 0 first.
    for (size_t i = kMaxVariables; i-- > 0;) freeSlots_.push_back(static_cast<int16_t>(i));
}

VariableTable::Entry* VariableTable::LookupAt(std::string_view folded, uint32_t hash, int32_t level) {
    for (size_t b = BucketOf(hash, level, kBuckets);; b = (b + 1) & (kBuckets - 1)) {
        int16_t slot = buckets_[b];
        if (slot == kNoSlot) return nullptr;
        Entry* entry = slots_[static_cast<size_t>(slot)].get();
        if (entry->hash == hash && entry->level == level && entry->name == folded) return entry;
    }
}

// The current level first, then the globals, as the mode allows.
VariableTable::Entry* VariableTable::Lookup(std::string_view folded, uint32_t hash, ScopeMode mode) {
    if (mode != ScopeMode::GlobalOnly) {
        if (Entry* entry = LookupAt(folded, hash, level_)) return entry;
    }
    if (mode != ScopeMode::LocalOnly) return LookupAt(folded, hash, 0);
    return nullptr;
}

VariableTable::Entry* VariableTable::Create(std::string_view folded, uint32_t hash, int32_t level) {
    if (freeSlots_.empty()) return nullptr;
    int16_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    Changed(level);
    // A slot keeps its entry when freed, so the locals of each call cost
    // no allocation once the slot has served.
    auto& entry = slots_[static_cast<size_t>(slot)];
    if (!entry) entry = std::make_unique<Entry>();
    entry->name.assign(folded);
    entry->hash = hash;
    entry->level = level;
    entry->isReference = false;
    entry->target = nullptr;
    size_t b = BucketOf(hash, level, kBuckets);
    while (buckets_[b] != kNoSlot) b = (b + 1) & (kBuckets - 1);
    buckets_[b] = slot;
    if (level > 0) localSlots_.push_back(slot);
    return entry.get();
}

// Removes the slot from its bucket run, moving later members of the run
// back so that every probe still finds them (a global made while a scope
// was open may sit past one of its locals).
void VariableTable::Destroy(int16_t slot) {
    Entry& entry = *slots_[static_cast<size_t>(slot)];
    size_t hole = BucketOf(entry.hash, entry.level, kBuckets);
    while (buckets_[hole] != slot) hole = (hole + 1) & (kBuckets - 1);
    buckets_[hole] = kNoSlot;
    for (size_t b = (hole + 1) & (kBuckets - 1); buckets_[b] != kNoSlot; b = (b + 1) & (kBuckets - 1)) {
        const Entry& later = *slots_[static_cast<size_t>(buckets_[b])];
        size_t home = BucketOf(later.hash, later.level, kBuckets);
        // It stays when its home lies cyclically in (hole, b].
        bool homeAfterHole = hole <= b ? (home > hole && home <= b) : (home > hole || home <= b);
        if (homeAfterHole) continue;
        buckets_[hole] = buckets_[b];
        buckets_[b] = kNoSlot;
        hole = b;
    }
    entry.value.Reset();
    Changed(entry.level);
    freeSlots_.push_back(slot);
}

VariableName MakeVariableName(std::string_view name) {
    VariableName prepared;
    prepared.folded = FoldVariableName(name);
    prepared.hash = NameHash(prepared.folded);
    return prepared;
}

bool VariableTable::Assign(std::string_view name, const Variant& value, ScopeMode mode) {
    return Assign(MakeVariableName(name), value, mode);
}

bool VariableTable::Assign(const VariableName& name, const Variant& value, ScopeMode mode) {
    Entry* entry = Lookup(name.folded, name.hash, mode);
    if (entry == nullptr) entry = Create(name.folded, name.hash, mode == ScopeMode::GlobalOnly ? 0 : level_);
    if (entry == nullptr) return false;
    // A reference entry's own value is written, not its target.
    entry->value.CopyFrom(value);
    return true;
}

Variant* VariableTable::Find(std::string_view name, ScopeMode mode) { return Find(MakeVariableName(name), mode); }

Variant* VariableTable::Find(const VariableName& name, ScopeMode mode) {
    Entry* entry = Lookup(name.folded, name.hash, mode);
    if (entry == nullptr) return nullptr;
    return entry->isReference ? entry->target : &entry->value;
}

bool VariableTable::BindReference(std::string_view name, Variant* target) {
    return BindReference(MakeVariableName(name), target);
}

bool VariableTable::BindReference(const VariableName& name, Variant* target) {
    if (level_ <= 0 || target == nullptr) return false;
    Entry* entry = Create(name.folded, name.hash, level_);
    if (entry == nullptr) return false;
    entry->isReference = true;
    entry->target = target;
    return true;
}

void VariableTable::LeaveScope() {
    if (level_ <= 0) return;
    while (!localSlots_.empty() && slots_[static_cast<size_t>(localSlots_.back())]->level == level_) {
        Destroy(localSlots_.back());
        localSlots_.pop_back();
    }
    --level_;
}

void VariableTable::DestroyAll() {
    for (uint64_t& generation : levelGenerations_) generation = ++changes_;
    for (auto& slot : slots_) slot.reset();
    buckets_.fill(kNoSlot);
    localSlots_.clear();
    freeSlots_.clear();
    for (size_t i = kMaxVariables; i-- > 0;) freeSlots_.push_back(static_cast<int16_t>(i));
    level_ = 0;
}

}  // namespace kestro
