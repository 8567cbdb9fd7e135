/*
 * Decodes "QX01" blocks: an 8-byte header with the magic and the big-endian content size, followed
 * by a bit stream of literal bytes and length/distance matches. Each symbol is coded with an
 * adaptive prefix tree, one tree for literals and lengths and one for distances. BitReader
 * supplies the bits and BlockDecoder walks the trees, updating each tree after every symbol so it
 * stays in step with the encoder. Matches are copied from a ring window indexed by the count of
 * bytes produced. The split and base helpers map a match length or distance to a symbol plus extra
 * bits, in both directions.
 */
#include "archive/Decompressor.h"

#include <cstring>
#include <vector>

#include "archive/AdaptiveCode.h"

namespace kestro {

// Symbols 256..263 carry the values 0..7 directly; after that, each group of four symbols shares
// one extra-bit count. Example: 264 gives base 8 with 1 bit (8..9), 268 gives base 16 with 2 bits,
// and 287 gives base 256 with 6 bits (256..319). The value is the length minus kMinMatch.
void LengthSymbolBase(int symbol, uint32_t& base, int& extraBits) {
    if (symbol <= 263) {
        base = static_cast<uint32_t>(symbol - 256);
        extraBits = 0;
        return;
    }
    int e = symbol - 264;
    extraBits = e / 4 + 1;
    base = (1u << (extraBits + 2)) + static_cast<uint32_t>(e % 4) * (1u << extraBits);
}

// Symbols 0..3 carry the distance directly; after that, each pair of symbols shares one extra-bit
// count. Example: 4 covers 4..5 and 6 covers 8..11, while 31 gives base 49152 with 14 bits, up to
// 65535.
void DistanceSymbolBase(int symbol, uint32_t& base, int& extraBits) {
    if (symbol <= 3) {
        base = static_cast<uint32_t>(symbol);
        extraBits = 0;
        return;
    }
    int e = symbol - 4;
    extraBits = e / 2 + 1;
    base = (1u << (extraBits + 1)) + static_cast<uint32_t>(e % 2) * (1u << extraBits);
}

// Searches from the highest symbol down and takes the first whose base does not exceed the value.
// Example: length 20 gives value 17, and 269 (base 20) is skipped, so the result is {268, 2, 1}.
SymbolSplit SplitLength(int length) {
    uint32_t value = static_cast<uint32_t>(length - kMinMatch);
    for (int symbol = 287; symbol >= 256; --symbol) {
        uint32_t base;
        int extraBits;
        LengthSymbolBase(symbol, base, extraBits);
        if (value >= base) return {symbol, extraBits, value - base};
    }
    return {256, 0, 0};
}

SymbolSplit SplitDistance(uint32_t distance) {
    // Example: distance 7 stops at symbol 5 (base 6, 1 bit), with extra value 1.
    for (int symbol = 31; symbol >= 0; --symbol) {
        uint32_t base;
        int extraBits;
        DistanceSymbolBase(symbol, base, extraBits);
        if (distance >= base) return {symbol, extraBits, distance - base};
    }
    return {0, 0, 0};
}

namespace {

// 16-bit big-endian words, each read from its most significant bit.
class BitReader {
public:
    BitReader(const uint8_t* input, size_t size) : input_(input), size_(size) {}

    // False when the input runs out; the block is then damaged.
    bool Read(int count, uint32_t& value) {
        // Bits above 16 still hold the previous result and are cleared here. The low 16 bits hold
        // the unread bits of the current word, and each shift moves one bit up past bit 16.
        accumulator_ &= 0xFFFFu;
        for (int i = 0; i < count; ++i) {
            if (bitsLeft_ == 0) {
                // A word needs two bytes, so a single trailing byte is never used.
                if (size_ - position_ < 2) return false;
                accumulator_ |= (static_cast<uint32_t>(input_[position_]) << 8) | input_[position_ + 1];
                position_ += 2;
                bitsLeft_ = 16;
            }
            accumulator_ <<= 1;
            --bitsLeft_;
        }
        // The bits just read, first bit highest; this works for up to 16 bits, and no call reads
        // more than 14.
        value = accumulator_ >> 16;
        return true;
    }

private:
    const uint8_t* input_;
    size_t size_;
    size_t position_ = 0;
    uint32_t accumulator_ = 0;
    int bitsLeft_ = 0;
};

class BlockDecoder {
public:
    BlockDecoder(const uint8_t* bits, size_t size, uint8_t* output, size_t outputSize)
        : reader_(bits, size), output_(output), outputSize_(outputSize), window_(kWindowSize) {}

    // Stops once outputSize bytes exist; Put drops any bytes of a last match that run past the
    // end.
    bool Run() {
        while (produced_ < outputSize_) {
            int symbol;
            if (!DecodeSymbol(literals_, symbol)) return false;
            if (symbol < 256) {
                Put(static_cast<uint8_t>(symbol));
            } else if (!CopyMatch(symbol)) {
                return false;
            }
        }
        return true;
    }

private:
    // Takes one bit per level from the root, with 1 choosing child1. The tree is updated after the
    // leaf is reached, at the same point where the encoder updates its own.
    bool DecodeSymbol(AdaptiveCode& code, int& symbol) {
        int node = code.Root();
        while (!code.IsLeaf(node)) {
            uint32_t bit;
            if (!reader_.Read(1, bit)) return false;
            node = code.Child(node, static_cast<int>(bit));
        }
        code.Update(node);
        symbol = node;
        return true;
    }

    bool ReadValue(uint32_t base, int extraBits, uint32_t& value) {
        uint32_t extra = 0;
        if (extraBits > 0 && !reader_.Read(extraBits, extra)) return false;
        value = base + extra;
        return true;
    }

    // The length comes from the literal/length symbol plus its extra bits, and the distance from
    // its own tree plus extra bits. The copy count adds kMinMatch back.
    bool CopyMatch(int symbol) {
        uint32_t base, length, distance;
        int extraBits, distanceSymbol;
        LengthSymbolBase(symbol, base, extraBits);
        if (!ReadValue(base, extraBits, length)) return false;
        if (!DecodeSymbol(distances_, distanceSymbol)) return false;
        DistanceSymbolBase(distanceSymbol, base, extraBits);
        if (!ReadValue(base, extraBits, distance)) return false;
        // One byte at a time: an overlapping copy repeats what it produces.
        for (uint32_t i = 0; i < length + kMinMatch; ++i)
            Put(window_[(produced_ - distance) & (kWindowSize - 1)]);
        return true;
    }

    // The last match may run past the end; those bytes are dropped.
    void Put(uint8_t byte) {
        // kWindowSize is a power of two, so masking wraps the ring.
        window_[produced_ & (kWindowSize - 1)] = byte;
        if (produced_ < outputSize_) output_[produced_] = byte;
        ++produced_;
    }

    BitReader reader_;
    uint8_t* output_;
    size_t outputSize_;
    uint64_t produced_ = 0;
    std::vector<uint8_t> window_;
    // Each block starts from fresh copies of the shared first trees.
    AdaptiveCode literals_ = MakeLiteralLengthCode();
    AdaptiveCode distances_ = MakeDistanceCode();
};

uint32_t ReadBigEndian32(const uint8_t* in) {
    return (static_cast<uint32_t>(in[0]) << 24) | (in[1] << 16) | (in[2] << 8) | in[3];
}

}  // namespace

int Decompress(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) {
    // Returns 1 for a short or unmarked header, 2 for a size mismatch, and 3 when the bit stream
    // runs out.
    if (inputSize < kBlockHeaderSize || std::memcmp(input, kBlockMagic, 4) != 0) return 1;
    // The entry's content size and the block's own size must agree; a
    // shorter block would leave part of the content unwritten.
    if (ReadBigEndian32(input + 4) != outputSize) return 2;
    BlockDecoder decoder(input + kBlockHeaderSize, inputSize - kBlockHeaderSize, output, outputSize);
    return decoder.Run() ? 0 : 3;
}

}  // namespace kestro
