// Decoder of the compressed blocks ("QX01") held by script archive entries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kestro {

inline constexpr char kBlockMagic[4] = {'Q', 'X', '0', '1'};
inline constexpr size_t kBlockHeaderSize = 8;
inline constexpr uint32_t kWindowSize = 131072;
inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 514;
inline constexpr uint32_t kMaxDistance = 65535;

// Decodes the block in input into output. Returns 0 on success; non-zero
// when the magic is wrong, the input ends early, or the block's decoded size
// differs from outputSize. Safe on any bytes: it never reads past input or
// writes past output.
int Decompress(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize);

// How match lengths and distances split into a symbol and extra bits; the
// packer's encoder uses the same tables.
struct SymbolSplit {
    int symbol;
    int extraBits;
    uint32_t extraValue;
};
SymbolSplit SplitLength(int length);        // 3..514
SymbolSplit SplitDistance(uint32_t distance);  // 1..65535
// Base value and extra-bit count of a length symbol (256..287) and of a
// distance symbol (0..31).
void LengthSymbolBase(int symbol, uint32_t& base, int& extraBits);
void DistanceSymbolBase(int symbol, uint32_t& base, int& extraBits);

}  // namespace kestro
