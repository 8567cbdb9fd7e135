// The user functions of the script, found by the pre-scan before the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LookupCache.h"

namespace kestro {

inline constexpr int32_t kMaxFunctions = 1024;

struct FunctionParameter {
    VariableName name;
    int32_t column = 0;
    bool byRef = false;
};

struct FunctionEntry {
    std::string name;  // as written in the Func line
    int32_t funcLine = 0;
    // In declaration order. A call binds each by its name here, so a
    // lookup that found one knows it again by this name's address.
    std::vector<FunctionParameter> parameters;
    int32_t endFuncLine = 0;

    int32_t ParamCount() const { return static_cast<int32_t>(parameters.size()); }
};

class FunctionTable {
public:
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool Full() const { return Count() >= kMaxFunctions; }
    void Append(FunctionEntry entry);
    // The first entry whose name matches without regard to case (A to Z
    // folded only); nullptr when there is none.
    const FunctionEntry* FindFunction(std::string_view name) const;
    void Clear() {
        entries_.clear();
        firstByName_.clear();
    }

private:
    std::vector<FunctionEntry> entries_;
    // Folded name -> index of the first entry of that name.
    std::unordered_map<std::string, size_t> firstByName_;
};

}  // namespace kestro
