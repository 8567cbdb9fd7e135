/*
 * Turns a token list into a compressed block: four magic bytes, the decoded size as a big-endian
 * word, then a bit stream of adaptive-code symbols and raw extra bits. Literals and match lengths
 * share one code and distances use another; both are updated after each symbol in the same order
 * the decoder follows, so the two stay in step.
 */
#include "BlockWriter.h"

#include <array>

#include "archive/AdaptiveCode.h"

namespace kestro::pack {

namespace {

// 16-bit words, most significant bit first, each stored big-endian.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    // Appends the low count bits of bits, highest first; Write(5, 3) shifts in 1, 0, 1, and each
    // full 16-bit word is flushed at once.
    void Write(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            word_ = static_cast<uint16_t>((word_ << 1) | ((bits >> i) & 1u));
            if (++used_ == 16) FlushWord();
        }
    }

    // The last word is padded with zero bits.
    void Finish() {
        if (used_ == 0) return;
        word_ = static_cast<uint16_t>(word_ << (16 - used_));
        FlushWord();
    }

private:
    void FlushWord() {
        out_.push_back(static_cast<uint8_t>(word_ >> 8));
        out_.push_back(static_cast<uint8_t>(word_ & 0xFFu));
        word_ = 0;
        used_ = 0;
    }

    std::vector<uint8_t>& out_;
    uint16_t word_ = 0;
    int used_ = 0;
};

void WriteSymbol(BitWriter& writer, AdaptiveCode& code, int symbol) {
    int length;
    // The code is read before Update, so the decoder, which decodes with its current code and then
    // updates, sees the same tree.
    uint32_t bits = code.CodeOf(symbol, length);
    writer.Write(bits, length);
    code.Update(symbol);
}

}  // namespace

SymbolSplit LengthSplit(int length) {
    // Built once on the first call; entries below kMinMatch stay zero and must not be asked for.
    static const auto table = [] {
        std::array<SymbolSplit, kMaxMatch + 1> splits{};
        for (int n = kMinMatch; n <= kMaxMatch; ++n) splits[n] = SplitLength(n);
        return splits;
    }();
    return table[length];
}

SymbolSplit DistanceSplit(uint32_t distance) {
    static const auto table = [] {
        std::vector<SymbolSplit> splits(kMaxDistance + 1);
        for (uint32_t d = 0; d <= kMaxDistance; ++d) splits[d] = SplitDistance(d);
        return splits;
    }();
    return table[distance];
}

std::vector<uint8_t> WriteBlock(const std::vector<Token>& tokens, uint32_t decodedSize) {
    std::vector<uint8_t> out(kBlockMagic, kBlockMagic + 4);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(decodedSize >> shift));
    BitWriter writer(out);
    AdaptiveCode literals = MakeLiteralLengthCode(), distances = MakeDistanceCode();
    // The decoder reads symbol, length bits, distance symbol, distance bits.
    for (const Token& token : tokens) {
        if (token.length == 1) {
            WriteSymbol(writer, literals, token.literal);
            continue;
        }
        SymbolSplit length = LengthSplit(token.length), distance = DistanceSplit(token.distance);
        WriteSymbol(writer, literals, length.symbol);
        writer.Write(length.extraValue, length.extraBits);
        WriteSymbol(writer, distances, distance.symbol);
        writer.Write(distance.extraValue, distance.extraBits);
    }
    writer.Finish();
    return out;
}

}  // namespace kestro::pack
