/*
 * Tests the block decompressor against blocks written by hand. HandBlock writes a header: four
 * magic bytes, then the decoded size as a big-endian 32-bit number. Symbols follow, packed into
 * 16-bit words that are emitted high byte first. Before emitting each symbol it updates its own
 * literal/length and distance codes, so each code is the one the decoder holds at that point.
 * Decode fills the output with 0xEE and returns Decompress's status, which these tests treat as
 * success only when it is zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/AdaptiveCode.h"
#include "archive/Decompressor.h"

using namespace kestro;

namespace {

// Writes blocks by hand, bit by bit, keeping the codes as the decoder does.
class HandBlock {
public:
    // A decoded size of 100 writes the header bytes 00 00 00 64.
    explicit HandBlock(uint32_t decodedSize) {
        bytes_ = {'Q', 'X', '0', '1'};
        for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<uint8_t>(decodedSize >> shift));
    }
    // Bits go in most significant first: Bits(5, 3) appends 1, 0, 1. A full 16-bit word is written
    // out at once, so used_ stays below 16 between calls.
    void Bits(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            word_ = (word_ << 1) | ((value >> i) & 1);
            if (++used_ == 16) Flush();
        }
    }
    void Literal(int byte) { Symbol(literals_, byte); }
    // The length symbol comes from the same code as literals. Its extra bits come first, then the
    // distance symbol and its extra bits, in the order the decoder reads them.
    void Match(int lengthSymbol, uint32_t lengthExtra, int lengthBits, int distanceSymbol, uint32_t distanceExtra,
               int distanceBits) {
        Symbol(literals_, lengthSymbol);
        Bits(lengthExtra, lengthBits);
        Symbol(distances_, distanceSymbol);
        Bits(distanceExtra, distanceBits);
    }
    // Pads the last partial word with zero bits at the low end, so the written bits sit at the
    // top. With 3 bits used, the word is shifted left by 13. With no bits used nothing is added,
    // so an empty block is its header alone.
    std::vector<uint8_t> Finish() {
        if (used_) {
            word_ <<= 16 - used_;
            Flush();
        }
        return bytes_;
    }

private:
    // The code is read before Update, because the symbol must be sent with the code as it stood
    // before the symbol was counted.
    void Symbol(AdaptiveCode& code, int symbol) {
        int length;
        uint32_t bits = code.CodeOf(symbol, length);
        Bits(bits, length);
        code.Update(symbol);
    }
    void Flush() {
        bytes_.push_back(static_cast<uint8_t>(word_ >> 8));
        bytes_.push_back(static_cast<uint8_t>(word_));
        word_ = 0;
        used_ = 0;
    }

    std::vector<uint8_t> bytes_;
    uint32_t word_ = 0;
    int used_ = 0;
    AdaptiveCode literals_ = MakeLiteralLengthCode();
    AdaptiveCode distances_ = MakeDistanceCode();
};

int Decode(const std::vector<uint8_t>& block, std::vector<uint8_t>& out, size_t size) {
    out.assign(size, 0xEE);
    return Decompress(block.data(), block.size(), out.data(), out.size());
}

}  // namespace

// Length 3 maps to symbol 256, and 11 is the first length that needs an extra bit. Length 514 maps
// to symbol 287 with 6 extra bits holding 63. Distance 65535 maps to symbol 31 with 14 extra bits
// holding 16383.
TEST(DecompressorTest, SymbolSplitsCoverTheRanges) {
    struct Case {
        SymbolSplit split, expected;
    } cases[] = {
        {SplitLength(3), {256, 0, 0}},     {SplitLength(10), {263, 0, 0}},
        {SplitLength(11), {264, 1, 0}},    {SplitLength(514), {287, 6, 63}},
        {SplitDistance(1), {1, 0, 0}},     {SplitDistance(4), {4, 1, 0}},
        {SplitDistance(7), {5, 1, 1}},     {SplitDistance(65535), {31, 14, 16383}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.split.symbol, c.expected.symbol);
        EXPECT_EQ(c.split.extraBits, c.expected.extraBits);
        EXPECT_EQ(c.split.extraValue, c.expected.extraValue);
    }
}

// After "ab", 127 copies of 514 at distance 1 add 65278 bytes. The rest, 65533 - 65278 = 255,
// brings the output to 65535 bytes. Symbol 256 with no extra bits is length 3, and symbol 31 with
// 0x3FFF in 14 bits is distance 65535. That copy reads from offset 0 and appends "abb".
TEST(DecompressorTest, LongestLengthAndFarthestDistance) {
    // "a", then "b" repeated to 65535 bytes, then a copy from 65535 back:
    // only the right distance copies "abb".
    const uint32_t total = 65535 + 3;
    HandBlock block(total);
    block.Literal('a');
    block.Literal('b');
    for (int i = 0; i < 127; ++i) block.Match(287, 63, 6, 1, 0, 0);  // 514 bytes each
    SymbolSplit rest = SplitLength(65533 - 127 * 514);
    block.Match(rest.symbol, rest.extraValue, rest.extraBits, 1, 0, 0);
    block.Match(256, 0, 0, 31, 0x3FFF, 14);
    std::vector<uint8_t> out;
    ASSERT_EQ(Decode(block.Finish(), out, total), 0);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(std::string(out.begin() + 1, out.begin() + 65535), std::string(65534, 'b'));
    EXPECT_EQ(std::string(out.begin() + 65535, out.end()), "abb");
}

// Distance 1 repeats the byte just written, so the copy needs the overlap. It would yield 515
// bytes, and the test expects the decoder to stop at the 100 the header names.
TEST(DecompressorTest, OverlappingCopyAndOvershoot) {
    // One literal and a 514-byte copy at distance 1 into a 100-byte output:
    // the bytes past the end are dropped.
    HandBlock block(100);
    block.Literal('x');
    block.Match(287, 63, 6, 1, 0, 0);
    std::vector<uint8_t> out;
    ASSERT_EQ(Decode(block.Finish(), out, 100), 0);
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string(100, 'x'));
}

TEST(DecompressorTest, EmptyBlockReadsNoBits) {
    std::vector<uint8_t> block = HandBlock(0).Finish();
    ASSERT_EQ(block.size(), kBlockHeaderSize);
    std::vector<uint8_t> out;
    EXPECT_EQ(Decode(block, out, 0), 0);
}

// Flipping bit 0x20 in any one magic byte must fail. So must an output size of 2 or 4 against the
// header's 3, and every truncation of the block, from zero bytes up.
TEST(DecompressorTest, RejectsBadHeadersAndShortInput) {
    HandBlock hand(3);
    for (char c : std::string("abc")) hand.Literal(c);
    std::vector<uint8_t> good = hand.Finish(), out;
    ASSERT_EQ(Decode(good, out, 3), 0);
    for (int i = 0; i < 4; ++i) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= 0x20;
        EXPECT_NE(Decode(bad, out, 3), 0) << "magic byte " << i;
    }
    EXPECT_NE(Decode(good, out, 2), 0);  // content size disagrees with the block
    EXPECT_NE(Decode(good, out, 4), 0);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> shortBlock(good.begin(), good.begin() + cut);
        EXPECT_NE(Decode(shortBlock, out, 3), 0) << "cut at " << cut;
    }
}
