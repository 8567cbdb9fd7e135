// The tokens of a stored script line, lexed once and kept.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Token.h"

namespace kestro {

class Engine;

// The kept token lists, one slot per stored line. The store does not change
// while the script runs, so a kept list stays right; each list lives on the
// heap, so a reference to it survives the growth of the cache.
class LineTokenCache {
public:
    // The lines of the block a line heads, once a scan has found them; the
    // structure of the script never changes while it runs.
    struct BlockShape {
        int32_t end = 0;               // the closing line; 0 while unknown
        std::vector<int32_t> branches;  // ElseIf/Else or Case lines of its own level
    };
    struct Entry {
        TokenList tokens;
        BlockShape block;
    };
    Entry* Find(int32_t line) {
        if (line < 0 || static_cast<size_t>(line) >= entries_.size()) return nullptr;
        return entries_[static_cast<size_t>(line)].get();
    }
    const Entry* Find(int32_t line) const { return const_cast<LineTokenCache*>(this)->Find(line); }
    void Keep(int32_t line, const TokenList& tokens);

private:
    std::vector<std::unique_ptr<Entry>> entries_;
};

// The tokens of stored line `line`, lexed on its first use and kept;
// nullptr when the line is past the end or a lexical error was reported
// (the state is then Ending). A line with an error is lexed again, and
// reports it again, each time it is reached; it goes to `scratch`.
const TokenList* LineTokens(Engine& engine, int32_t line, TokenList& scratch);

// The kept list of `line`, or nullptr when it is not kept yet.
inline const TokenList* KeptLineTokens(const LineTokenCache& cache, int32_t line) {
    const LineTokenCache::Entry* kept = cache.Find(line);
    return kept ? &kept->tokens : nullptr;
}

}  // namespace kestro
