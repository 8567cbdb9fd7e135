// Candidate matches at every position of the input, found with hash chains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestro::pack {

struct Match {
    uint16_t length;
    uint16_t distance;
};

// For each position, matches of rising length, each at the smallest distance
// that reaches it: every shorter length is best taken from the next entry up.
class MatchTable {
public:
    std::span<const Match> At(size_t position) const {
        return std::span<const Match>(matches_.data() + starts_[position], starts_[position + 1] - starts_[position]);
    }

private:
    friend MatchTable FindMatches(const uint8_t* data, size_t size);
    std::vector<uint32_t> starts_;
    std::vector<Match> matches_;
};

MatchTable FindMatches(const uint8_t* data, size_t size);

}  // namespace kestro::pack
