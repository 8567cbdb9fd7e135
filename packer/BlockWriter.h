// The coded form of a parse: the block header and the bit stream, coded with
// adaptive codes updated exactly as the decoder updates its own.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/Decompressor.h"

namespace kestro::pack {

// One step of a parse: a literal (length 1) or a match.
struct Token {
    uint16_t length;
    uint16_t distance;
    uint8_t literal;
};

// Table-driven forms of SplitLength and SplitDistance.
SymbolSplit LengthSplit(int length);
SymbolSplit DistanceSplit(uint32_t distance);

std::vector<uint8_t> WriteBlock(const std::vector<Token>& tokens, uint32_t decodedSize);

}  // namespace kestro::pack
