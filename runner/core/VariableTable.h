// Every script variable of the run: the globals in a table by name, the
// parameters and locals of each active function call in the call's frame.
// Scope level 0 is the main flow; each call runs one level above its
// caller and sees its own frame and the globals.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/LookupCache.h"
#include "core/Variant.h"

namespace kestro {

inline constexpr size_t kMaxVariables = 1024;

enum class ScopeMode : int32_t { Any = 0, LocalOnly = 1, GlobalOnly = 2 };

// Variable names match with the system's lower-casing of the ANSI code page.
std::string FoldVariableName(std::string_view name);
VariableName MakeVariableName(std::string_view name);

class VariableTable {
public:
    VariableTable();

    // Copies `value` into the variable, creating it when needed; false when
    // it had to be created and every slot is in use.
    bool Assign(std::string_view name, const Variant& value, ScopeMode mode);
    // The variable's value (a reference's target); nullptr when there is none.
    // The pointer stays valid until the variable's scope is left.
    Variant* Find(std::string_view name, ScopeMode mode);
    // Find(name, ScopeMode::Any), answered from `cache` while the lookup
    // runs at the level it was made at and no variable of that level or of
    // the globals has come or gone since: what a name finds depends on
    // nothing else. A recursive call's variables live a level deeper, so
    // the caller's lines still hit their caches when it returns. Each call
    // is a new generation of its level; a variable of the frame is found
    // again by its place.
    Variant* Find(const VariableName& name, LookupCache& cache) {
        uint64_t local = levelGenerations_[static_cast<size_t>(level_)];
        uint64_t global = levelGenerations_[0];
        // A generation is never used twice, by any level: equal means the
        // same level, unchanged.
        if (cache.generation != local || cache.globalGeneration != global) {
            cache.target = FindAgain(name, cache);
            cache.generation = local;
            cache.globalGeneration = global;
        }
        return cache.target;
    }
    // The same for a name already folded and hashed.
    bool Assign(const VariableName& name, const Variant& value, ScopeMode mode);
    Variant* Find(const VariableName& name, ScopeMode mode);
    // The parameters of the innermost call, bound first in its frame; they
    // count against the 1024 variables like any other. False at level 0 or
    // when every variable is in use.
    // A parameter passed by value; a second one of the same name assigns
    // the first, as Assign would.
    bool BindParameter(const VariableName& name, const Variant& value);
    // A parameter that stands for `target` (ByRef).
    bool BindReference(const VariableName& name, Variant* target);
    void EnterScope();
    void LeaveScope();
    void DestroyAll();

    int32_t level() const { return level_; }

private:
    // What a name holds: its own value, or for a reference the variable it
    // stands for. Assign writes the own value even of a reference.
    struct Slot {
        bool isReference = false;
        Variant* target = nullptr;
        Variant value;
        Variant* Visible() { return isReference ? target : &value; }
    };
    // A global, or a parameter or local of a call.
    struct Variable : Slot {
        VariableName name;
    };

    // Open addressing over twice as many buckets as slots, so a probe
    // always ends at an empty bucket.
    static constexpr size_t kBuckets = 2 * kMaxVariables;
    static constexpr int16_t kNoSlot = -1;

    Slot* Lookup(std::string_view folded, uint32_t hash, ScopeMode mode);
    Variant* FindAgain(const VariableName& name, LookupCache& cache);
    Variable* LookupGlobal(std::string_view folded, uint32_t hash);
    Variable* CreateGlobal(std::string_view folded, uint32_t hash);
    static constexpr size_t kNoPlace = ~size_t{0};
    // The place of the name in the current call's frame, or kNoPlace.
    size_t LocalPlace(std::string_view folded, uint32_t hash);
    Variable* LookupLocal(std::string_view folded, uint32_t hash);
    Variable& LocalAt(size_t i) { return locals_[i / kFrameChunk][i % kFrameChunk]; }
    Variable* PushLocal(std::string_view folded, uint32_t hash);
    // Every variable is in use: the globals and the frames together.
    bool Full() const { return globalCount_ + localCount_ >= kMaxVariables; }

    int32_t level_ = 0;
    // Per scope level, moved to a value never used before whenever a
    // variable of that level comes or goes (and for each new call).
    std::vector<uint64_t> levelGenerations_{1};
    uint64_t changes_ = 1;
    void Changed(int32_t level) { levelGenerations_[static_cast<size_t>(level)] = ++changes_; }
    // Globals live on the heap and never move, so pointers to them hold; a
    // global lasts as long as the run.
    std::array<std::unique_ptr<Variable>, kMaxVariables> globals_;
    size_t globalCount_ = 0;
    std::array<int16_t, kBuckets> buckets_;
    // The frames of every active call, innermost last, in chunks that never
    // move or go (pointers to a caller's variables hold, and a call
    // allocates nothing once its depth has been reached before); where each
    // level's frame begins. A call's parameters come first, its locals in
    // the order they were made; leaving the call pops them all.
    static constexpr size_t kFrameChunk = 64;
    std::vector<std::unique_ptr<Variable[]>> locals_;
    size_t localCount_ = 0;
    std::vector<size_t> frameBase_{0};
};

}  // namespace kestro
