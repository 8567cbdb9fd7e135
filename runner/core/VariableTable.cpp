/*
 * Keeps global variables in an open-addressing hash table of owned slots. The variables of calls
 * live on a stack of frames stored in fixed-size chunks, with one frame per scope level above 0.
 * Names are folded and hashed before any lookup. EnterScope and LeaveScope push and pop a frame.
 * Creating a global, pushing a local or entering a scope calls Changed for the level affected.
 * FindAgain uses a cached offset within the frame to skip the search of locals.
 */
#include "core/VariableTable.h"

#include "core/CodePage.h"

namespace kestro {

namespace {

// FNV-1a: names are short.
uint32_t NameHash(std::string_view folded) {
    // 2166136261 and 16777619 are the 32-bit FNV offset basis and prime.
    uint32_t hash = 2166136261u;
    for (char c : folded) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

size_t BucketOf(uint32_t nameHash, size_t buckets) {
    uint32_t mixed = nameHash;
    // Mixes the hash bits before masking. buckets must be a power of two for the mask to pick a
    // bucket.
    mixed ^= mixed >> 15;
    mixed *= 0x2C1B3C6Du;
    mixed ^= mixed >> 12;
    return mixed & (buckets - 1);
}

// Names are short: a loop beats a call of memcmp.
bool SameName(const VariableName& name, std::string_view folded, uint32_t hash) {
    // Hash and length are compared first, so most mismatches stop without reading any characters.
    if (name.hash != hash || name.folded.size() != folded.size()) return false;
    for (size_t i = 0; i < folded.size(); ++i)
        if (name.folded[i] != folded[i]) return false;
    return true;
}

}  // namespace

std::string FoldVariableName(std::string_view name) {
    std::string folded(name);
    codepage::LowerInPlace(folded);
    return folded;
}

VariableTable::VariableTable() {
    buckets_.fill(kNoSlot);
}

VariableTable::Variable* VariableTable::LookupGlobal(std::string_view folded, uint32_t hash) {
    // Linear probing: step to the next bucket, wrapping through the mask, until the name or an
    // empty bucket is found. Only DestroyAll removes globals, and it empties every bucket at once,
    // so no probe chain has a gap.
    for (size_t b = BucketOf(hash, kBuckets);; b = (b + 1) & (kBuckets - 1)) {
        int16_t slot = buckets_[b];
        if (slot == kNoSlot) return nullptr;
        Variable* global = globals_[static_cast<size_t>(slot)].get();
        if (SameName(global->name, folded, hash)) return global;
    }
}

size_t VariableTable::LocalPlace(std::string_view folded, uint32_t hash) {
    // Searches only the current frame, from its base to the top of the stack. Locals of the calls
    // below are not visible.
    for (size_t i = frameBase_[static_cast<size_t>(level_)]; i < localCount_; ++i)
        if (SameName(LocalAt(i).name, folded, hash)) return i;
    return kNoPlace;
}

VariableTable::Variable* VariableTable::LookupLocal(std::string_view folded, uint32_t hash) {
    size_t place = LocalPlace(folded, hash);
    return place == kNoPlace ? nullptr : &LocalAt(place);
}

// Inside a call: its frame, then the globals, as the mode allows. In the
// main flow every variable is global, whatever the mode.
VariableTable::Slot* VariableTable::Lookup(std::string_view folded, uint32_t hash, ScopeMode mode) {
    // GlobalOnly skips the frame. LocalOnly, inside a call, returns null rather than falling back
    // to the globals.
    if (mode != ScopeMode::GlobalOnly && level_ > 0) {
        if (Variable* local = LookupLocal(folded, hash)) return local;
        if (mode == ScopeMode::LocalOnly) return nullptr;
    }
    return LookupGlobal(folded, hash);
}

VariableTable::Variable* VariableTable::CreateGlobal(std::string_view folded, uint32_t hash) {
    if (Full()) return nullptr;
    // Slots are handed out in order, and the bucket stores the slot's index.
    auto slot = static_cast<int16_t>(globalCount_++);
    Changed(0);
    auto& global = globals_[static_cast<size_t>(slot)];
    global = std::make_unique<Variable>();
    global->name.folded.assign(folded);
    global->name.hash = hash;
    size_t b = BucketOf(hash, kBuckets);
    while (buckets_[b] != kNoSlot) b = (b + 1) & (kBuckets - 1);
    buckets_[b] = slot;
    return global.get();
}

VariableTable::Variable* VariableTable::PushLocal(std::string_view folded, uint32_t hash) {
    if (level_ <= 0 || Full()) return nullptr;
    // Adds a chunk of kFrameChunk places only when every existing place is in use. Chunks are held
    // by pointer, so locals never move as the stack grows.
    if (localCount_ == locals_.size() * kFrameChunk) locals_.push_back(std::make_unique<Variable[]>(kFrameChunk));
    Variable& local = LocalAt(localCount_++);
    // A place keeps its name when popped: the next call at this depth
    // usually makes the same variable there.
    if (!SameName(local.name, folded, hash)) {
        local.name.folded.assign(folded);
        local.name.hash = hash;
    }
    Changed(level_);
    return &local;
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
    if (slot == nullptr) {
        // A missing name becomes a global in the main flow or under GlobalOnly. Inside a call,
        // under any other mode, it becomes a local of the current frame.
        if (mode == ScopeMode::GlobalOnly || level_ == 0)
            slot = CreateGlobal(name.folded, name.hash);
        else
            slot = PushLocal(name.folded, name.hash);
    }
    // Null when creation failed: the table was full.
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
    // Tries the cached place first. It is an offset from the frame base, checked against the top
    // of the stack and by name, so a stale offset cannot return another variable. For a frame at
    // 10 and a cached place of 2, local 12 is checked.
    if (level_ > 0) {
        size_t base = frameBase_[static_cast<size_t>(level_)];
        size_t place = base + static_cast<size_t>(cache.place);
        if (cache.place >= 0 && place < localCount_) {
            Variable& local = LocalAt(place);
            if (SameName(local.name, name.folded, name.hash)) return local.Visible();
        }
        place = LocalPlace(name.folded, name.hash);
        if (place != kNoPlace) {
            // On a miss, the frame is searched and the new offset is stored for the next run.
            cache.place = static_cast<int32_t>(place - base);
            return LocalAt(place).Visible();
        }
    }
    // Globals are probed on every call; the cached place helps only locals.
    Variable* global = LookupGlobal(name.folded, name.hash);
    return global ? global->Visible() : nullptr;
}

bool VariableTable::BindParameter(const VariableName& name, const Variant& value) {
    // A parameter already in this frame is overwritten, not pushed a second time.
    Variable* parameter = LookupLocal(name.folded, name.hash);
    if (parameter == nullptr) parameter = PushLocal(name.folded, name.hash);
    if (parameter == nullptr) return false;
    parameter->value.CopyFrom(value);
    return true;
}

bool VariableTable::BindReference(const VariableName& name, Variant* target) {
    if (target == nullptr) return false;
    // A ByRef parameter is always pushed as a new local that points at target.
    Variable* parameter = PushLocal(name.folded, name.hash);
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
    if (frameBase_.size() <= static_cast<size_t>(level_)) frameBase_.push_back(0);
    Changed(level_);
    // The new frame starts at the current top, so it begins empty and LocalPlace sees none of the
    // caller's locals.
    frameBase_[static_cast<size_t>(level_)] = localCount_;
}

void VariableTable::LeaveScope() {
    // At level 0 there is no frame, so the call does nothing.
    if (level_ <= 0) return;
    // Pops every local of the frame and clears its value and reference. Each place keeps its name
    // for PushLocal to reuse.
    for (size_t end = frameBase_[static_cast<size_t>(level_)]; localCount_ > end;) {
        Variable& local = LocalAt(--localCount_);
        local.value.Reset();
        local.isReference = false;
        local.target = nullptr;
    }
    --level_;
}

void VariableTable::DestroyAll() {
    // Every level takes a fresh value from the shared counter, so generations stored before this
    // call differ from every current one.
    for (uint64_t& generation : levelGenerations_) generation = ++changes_;
    for (auto& global : globals_) global.reset();
    buckets_.fill(kNoSlot);
    // Freeing the chunks ends the life of every local, including any that a reference points at.
    locals_.clear();
    localCount_ = 0;
    globalCount_ = 0;
    level_ = 0;
}

}  // namespace kestro
