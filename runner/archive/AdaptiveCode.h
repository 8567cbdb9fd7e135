// The adaptive prefix code of compressed blocks: a tree rebuilt from running
// symbol counts at fixed intervals. The decoder and the packer's encoder keep
// one each per alphabet and update them symbol by symbol in the same order,
// so both always hold the same tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestro {

class AdaptiveCode {
public:
    // step: symbols between the early rebuilds; saturation: the interval
    // from which on the tree is rebuilt every `saturation` symbols with the
    // counts halved.
    AdaptiveCode(int symbolCount, uint32_t step, uint32_t saturation);

    int Root() const { return 2 * symbolCount_ - 2; }
    bool IsLeaf(int node) const { return node < symbolCount_; }
    int Child(int node, int bit) const { return bit ? nodes_[node].child1 : nodes_[node].child0; }

    // Counts the symbol and rebuilds the tree when its countdown runs out.
    void Update(int symbol);

    // The code of a symbol as it stands now: the bits root first, in the low
    // `length` bits of the result.
    uint32_t CodeOf(int symbol, int& length) const;

    // Builds the tree from the given leaf counts at once (n of them), for
    // checks of the tree shape.
    void SetCounts(const uint32_t* counts);

    // Symbols left until the next rebuild.
    uint32_t Countdown() const { return countdown_; }

    static constexpr int kMaxDepth = 16;

private:
    struct Node {
        uint32_t count = 1;
        int parent = 0;
        int child0 = 0;
        int child1 = 0;
    };

    void Build(int halve);
    bool BuildOnce();
    int Depth(int leaf) const;

    int symbolCount_;
    uint32_t step_;
    uint32_t saturation_;
    uint32_t countdown_;
    uint32_t interval_;
    bool saturated_ = false;
    std::vector<Node> nodes_;
    std::vector<int> order_;  // leaves by count, reused by every build
};

// The two alphabets of a block.
inline constexpr int kLiteralLengthSymbols = 288;
inline constexpr int kDistanceSymbols = 32;
// Both start from the same first tree every time; it is built once and copied.
AdaptiveCode MakeLiteralLengthCode();
AdaptiveCode MakeDistanceCode();

}  // namespace kestro
