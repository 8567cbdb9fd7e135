// The open blocks of the running script: If and Select blocks and loops.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Variant.h"

namespace kestro {

// One record serves every block kind; each kind uses its own fields.
struct BlockFrame {
    int32_t ifLine = 0;
    int32_t endIfLine = 0;
    int32_t loopStart = 0;
    int32_t loopEnd = 0;
    Variant forLimit;
    Variant forStep;
    int32_t selectLine = 0;
    int32_t endSelectLine = 0;
};

class BlockStack {
public:
    int32_t Count() const { return static_cast<int32_t>(frames_.size()); }
    bool IsEmpty() const { return frames_.empty(); }
    void Push(const BlockFrame& frame) { frames_.push_back(frame); }
    void Pop() {
        if (!frames_.empty()) frames_.pop_back();
    }
    // An empty stack yields a frame of zero lines, so a jump taken from it
    // goes to line 0 and ends the run.
    const BlockFrame& Top() const { return frames_.empty() ? empty_ : frames_.back(); }
    void CutTo(int32_t count) {
        while (Count() > count) Pop();
    }

private:
    std::vector<BlockFrame> frames_;
    BlockFrame empty_;
};

}  // namespace kestro
