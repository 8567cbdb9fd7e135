/*
 * Builds a MatchTable by hashing three bytes at each position into 16-bit chain heads, linking
 * each position to the most recent earlier one with the same hash. Chains are walked newest first,
 * so distances rise and a match is recorded only when it is longer than all before it.
 */
#include "MatchFinder.h"

#include <algorithm>

#include "archive/Decompressor.h"

namespace kestro::pack {

namespace {

constexpr int kHashBits = 16;
constexpr int kMaxChain = 256;
// A match this long is taken as it is; positions inside it get no matches
// of their own, which keeps runs of repeated text fast.
constexpr int kNiceLength = 258;

uint32_t Hash3(const uint8_t* p) {
    uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
    return (value * 2654435761u) >> (32 - kHashBits);
}

int MatchLength(const uint8_t* a, const uint8_t* b, int limit) {
    int length = 0;
    while (length < limit && a[length] == b[length]) ++length;
    return length;
}

}  // namespace

MatchTable FindMatches(const uint8_t* data, size_t size) {
    MatchTable table;
    table.starts_.reserve(size + 1);
    std::vector<int64_t> head(size_t{1} << kHashBits, -1);
    std::vector<int64_t> previous(size, -1);
    size_t skipUntil = 0;
    for (size_t i = 0; i < size; ++i) {
        table.starts_.push_back(static_cast<uint32_t>(table.matches_.size()));
        // Too few bytes remain for a match; these positions are neither searched nor linked into
        // the chains.
        if (i + kMinMatch > size) continue;
        uint32_t hash = Hash3(data + i);
        if (i >= skipUntil) {
            int limit = static_cast<int>(std::min<size_t>(kMaxMatch, size - i));
            int best = kMinMatch - 1;
            int chain = kMaxChain;
            for (int64_t candidate = head[hash]; candidate >= 0 && chain-- > 0; candidate = previous[candidate]) {
                size_t distance = i - static_cast<size_t>(candidate);
                if (distance > kMaxDistance) break;
                // A candidate that differs at index best cannot beat it, so it is rejected before
                // a full compare.
                if (data[candidate + best] != data[i + best]) continue;
                int length = MatchLength(data + candidate, data + i, limit);
                if (length <= best) continue;
                best = length;
                table.matches_.push_back(Match{static_cast<uint16_t>(length), static_cast<uint16_t>(distance)});
                if (best >= kNiceLength || best == limit) break;
            }
            // Positions inside a long match are still linked into the chains below, only not
            // searched.
            if (best >= kNiceLength) skipUntil = i + static_cast<size_t>(best);
        }
        previous[i] = head[hash];
        head[hash] = static_cast<int64_t>(i);
    }
    // The closing start lets At of the last position find its end.
    table.starts_.push_back(static_cast<uint32_t>(table.matches_.size()));
    return table;
}

}  // namespace kestro::pack
