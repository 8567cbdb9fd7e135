#include "archive/AdaptiveCode.h"

#include <algorithm>

namespace kestro {

AdaptiveCode::AdaptiveCode(int symbolCount, uint32_t step, uint32_t saturation)
    : symbolCount_(symbolCount), step_(step), saturation_(saturation), countdown_(step), interval_(step),
      nodes_(static_cast<size_t>(2 * symbolCount - 1)) {
    for (int leaf = 0; leaf < symbolCount_; ++leaf) {
        nodes_[leaf].child0 = leaf;
        nodes_[leaf].child1 = leaf;
    }
    Build(0);
}

void AdaptiveCode::Update(int symbol) {
    ++nodes_[symbol].count;
    if (--countdown_ != 0) return;
    if (saturated_) {
        countdown_ = saturation_;
        Build(1);
        return;
    }
    interval_ += step_;
    if (interval_ >= saturation_) saturated_ = true;
    countdown_ = step_;  // the early rebuilds keep the short step
    Build(0);
}

void AdaptiveCode::SetCounts(const uint32_t* counts) {
    for (int leaf = 0; leaf < symbolCount_; ++leaf) nodes_[leaf].count = counts[leaf];
    Build(0);
}

uint32_t AdaptiveCode::CodeOf(int symbol, int& length) const {
    uint32_t bits = 0;
    length = 0;
    for (int node = symbol; node != Root(); node = nodes_[node].parent) {
        int parent = nodes_[node].parent;
        if (nodes_[parent].child1 == node) bits |= 1u << length;
        ++length;
    }
    return bits;
}

void AdaptiveCode::Build(int halve) {
    while (!BuildOnce()) {
        // Too deep: flatten the counts and build again.
        for (int leaf = 0; leaf < symbolCount_; ++leaf) nodes_[leaf].count = nodes_[leaf].count / 4 + 1;
    }
    if (halve) {
        // Only the counts of the next rebuild change, not the tree just built.
        for (int leaf = 0; leaf < symbolCount_; ++leaf) nodes_[leaf].count = nodes_[leaf].count / 2 + 1;
    }
}

// Joins the two nodes of least count, ties to the lower index, until one
// root is left. False when a leaf ends up deeper than kMaxDepth.
//
// The nodes built are taken in the order they were made: their counts never
// fall and their indices rise, so the front of the sorted leaves and the
// front of the built nodes always hold the least two. This makes the same
// tree as searching all unjoined nodes for each new one, in far less time.
bool AdaptiveCode::BuildOnce() {
    order_.resize(static_cast<size_t>(symbolCount_));
    for (int leaf = 0; leaf < symbolCount_; ++leaf) order_[leaf] = leaf;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return nodes_[a].count < nodes_[b].count; });
    int nextLeaf = 0, nextBuilt = symbolCount_;
    auto takeLeast = [&](int built) {
        bool leafLeft = nextLeaf < symbolCount_;
        // On equal counts the leaf wins: its index is the lower one.
        if (leafLeft && (nextBuilt >= built || nodes_[order_[nextLeaf]].count <= nodes_[nextBuilt].count))
            return order_[nextLeaf++];
        return nextBuilt++;
    };
    for (int i = symbolCount_; i <= Root(); ++i) {
        int first = takeLeast(i);
        int second = takeLeast(i);
        Node& node = nodes_[i];
        node.count = nodes_[first].count + nodes_[second].count;
        node.child0 = first;
        node.child1 = second;
        nodes_[first].parent = nodes_[second].parent = i;
    }
    for (int leaf = 0; leaf < symbolCount_; ++leaf)
        if (Depth(leaf) > kMaxDepth) return false;
    return true;
}

int AdaptiveCode::Depth(int leaf) const {
    int depth = 0;
    for (int node = leaf; node != Root(); node = nodes_[node].parent) ++depth;
    return depth;
}

AdaptiveCode MakeLiteralLengthCode() {
    static const AdaptiveCode first(kLiteralLengthSymbols, 72, 3456);
    return first;
}

AdaptiveCode MakeDistanceCode() {
    static const AdaptiveCode first(kDistanceSymbols, 8, 384);
    return first;
}

}  // namespace kestro
