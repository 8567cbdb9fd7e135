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

size_t VariableTable::ParameterPlace(std::string_view folded, uint32_t hash) {
    for (size_t i = parameterBase_[static_cast<size_t>(level_)]; i < parameterCount_; ++i) {
        const VariableName& name = *ParameterAt(i).name;
        if (name.hash == hash && name.folded == folded) return i;
    }
    return kNoParameter;
}

VariableTable::Parameter* VariableTable::LookupParameter(std::string_view folded, uint32_t hash) {
    size_t place = ParameterPlace(folded, hash);
    return place == kNoParameter ? nullptr : &ParameterAt(place);
}

// The current call's parameters, then the table, as the mode allows.
VariableTable::Slot* VariableTable::Lookup(std::string_view folded, uint32_t hash, ScopeMode mode) {
    if (mode != ScopeMode::GlobalOnly && level_ > 0) {
        if (Parameter* parameter = LookupParameter(folded, hash)) return parameter;
    }
    return LookupTable(folded, hash, mode);
}

// The current level's locals first, then the globals, as the mode allows;
// at level 0 the two are one search.
VariableTable::Slot* VariableTable::LookupTable(std::string_view folded, uint32_t hash, ScopeMode mode) {
    bool local = mode != ScopeMode::GlobalOnly;
    if (local) {
        if (Entry* entry = LookupAt(folded, hash, level_)) return entry;
    }
    if (mode != ScopeMode::LocalOnly && !(local && level_ == 0)) return LookupAt(folded, hash, 0);
    return nullptr;
}

VariableTable::Entry* VariableTable::Create(std::string_view folded, uint32_t hash, int32_t level) {
    if (Full()) return nullptr;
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
    Slot* slot = Lookup(name.folded, name.hash, mode);
    if (slot == nullptr) slot = Create(name.folded, name.hash, mode == ScopeMode::GlobalOnly ? 0 : level_);
    if (slot == nullptr) return false;
    // A reference's own value is written, not its target.
    slot->value.CopyFrom(value);
    return true;
}

Variant* VariableTable::Find(std::string_view name, ScopeMode mode) { return Find(MakeVariableName(name), mode); }

Variant* VariableTable::Find(const VariableName& name, ScopeMode mode) {
    Slot* slot = Lookup(name.folded, name.hash, mode);
    return slot ? slot->Visible() : nullptr;
}

Variant* VariableTable::FindAgain(const VariableName& name, LookupCache& cache) {
    if (level_ > 0) {
        size_t base = parameterBase_[static_cast<size_t>(level_)];
        size_t place = base + static_cast<size_t>(cache.parameter);
        if (cache.parameter >= 0 && place < parameterCount_ && ParameterAt(place).name == cache.parameterName)
            return ParameterAt(place).Visible();
        place = ParameterPlace(name.folded, name.hash);
        if (place != kNoParameter) {
            cache.parameter = static_cast<int32_t>(place - base);
            cache.parameterName = ParameterAt(place).name;
            return ParameterAt(place).Visible();
        }
    }
    Slot* slot = LookupTable(name.folded, name.hash, ScopeMode::Any);
    return slot ? slot->Visible() : nullptr;
}

VariableTable::Parameter* VariableTable::PushParameter(const VariableName& name) {
    if (level_ <= 0 || Full()) return nullptr;
    if (parameterCount_ == parameters_.size() * kParameterChunk)
        parameters_.push_back(std::make_unique<Parameter[]>(kParameterChunk));
    Parameter& parameter = ParameterAt(parameterCount_++);
    parameter.name = &name;
    Changed(level_);
    return &parameter;
}

bool VariableTable::BindParameter(const VariableName& name, const Variant& value) {
    Parameter* parameter = LookupParameter(name.folded, name.hash);
    if (parameter == nullptr) parameter = PushParameter(name);
    if (parameter == nullptr) return false;
    parameter->value.CopyFrom(value);
    return true;
}

bool VariableTable::BindReference(const VariableName& name, Variant* target) {
    if (target == nullptr) return false;
    Parameter* parameter = PushParameter(name);
    if (parameter == nullptr) return false;
    parameter->isReference = true;
    parameter->target = target;
    return true;
}

// Each call gets a generation of its own for its level: lookups kept by the
// lines of an earlier call at the same depth saw other parameters.
void VariableTable::EnterScope() {
    ++level_;
    if (levelGenerations_.size() <= static_cast<size_t>(level_)) levelGenerations_.push_back(0);
    if (parameterBase_.size() <= static_cast<size_t>(level_)) parameterBase_.push_back(0);
    Changed(level_);
    parameterBase_[static_cast<size_t>(level_)] = parameterCount_;
}

void VariableTable::LeaveScope() {
    if (level_ <= 0) return;
    for (size_t end = parameterBase_[static_cast<size_t>(level_)]; parameterCount_ > end;) {
        Parameter& parameter = ParameterAt(--parameterCount_);
        parameter.value.Reset();
        parameter.isReference = false;
        parameter.target = nullptr;
    }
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
    parameters_.clear();
    parameterCount_ = 0;
    freeSlots_.clear();
    for (size_t i = kMaxVariables; i-- > 0;) freeSlots_.push_back(static_cast<int16_t>(i));
    level_ = 0;
}

}  // namespace kestro
