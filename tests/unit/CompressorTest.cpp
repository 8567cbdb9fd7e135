/*
 * Checks that pack::Compress produces a block that Decompress turns back into the exact input, for
 * inputs from empty to a megabyte, and that repeated bytes shrink while random bytes grow by under
 * 2%. Every generated input comes from a seeded std::mt19937, so each run sees the same bytes.
 * WordText builds word-like text, TypicalScript reads a sample script from the test data
 * directory, and RoundTrip does both halves of the trip.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Compressor.h"
#include "archive/Decompressor.h"

using namespace kestro;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Text of made-up words: repetitive like prose, with distances beyond the
// 64 KiB a match may reach and far more symbols than one code interval.
std::string WordText(size_t size, uint32_t seed) {
    static const char* const words[] = {"the", "window", "script", "of", "and", "a", "Send", "to", "WinWait",
                                        "control", "file", "is", "with", "for", "$count", "=", "EndIf", "\r\n"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        text += words[random() % std::size(words)];
        // About one separator in seven is a comma, since only a remainder of 0 picks it.
        text += random() % 7 ? " " : ", ";
        if (random() % 50 == 0) text += std::to_string(random());
    }
    // The last word may run past size, so the text is cut to exactly size bytes.
    text.resize(size);
    return text;
}

std::vector<uint8_t> TypicalScript() {
    // Binary mode keeps the bytes as stored. A missing file gives an empty vector, which the size
    // check in RoundTrips catches.
    std::ifstream in(KESTRO_TEST_DATA "/typical.ks3", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& input) {
    std::vector<uint8_t> block = pack::Compress(input.data(), input.size());
    // The output buffer is exactly the original size, and Decompress returning 0 is taken as
    // success.
    std::vector<uint8_t> out(input.size());
    EXPECT_EQ(Decompress(block.data(), block.size(), out.data(), out.size()), 0);
    return out;
}

}  // namespace

TEST(CompressorTest, RoundTrips) {
    std::mt19937 random(7);
    std::vector<uint8_t> noise(200000);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> mixed = Bytes(WordText(150000, 3));
    mixed.insert(mixed.end(), noise.begin(), noise.begin() + 70000);
    std::vector<uint8_t> prose = Bytes(WordText(70000, 4));
    mixed.insert(mixed.end(), prose.begin(), prose.end());
    mixed.insert(mixed.end(), prose.begin(), prose.end());  // a repeat 70000 back: too far for one match
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x00}},
        {"1000 copies of one byte", std::vector<uint8_t>(1000, 'z')},
        {"period three", Bytes(std::string(3000, ' ').replace(0, 3, "abc"))},
        {"random bytes", noise},
        {"a typical script", TypicalScript()},
        {"prose, noise and far repeats", mixed},
        {"one megabyte of prose", Bytes(WordText(1 << 20, 5))},
    };
    // Writes abc into all 1000 triples, so the 3000 bytes have period three.
    for (int i = 0; i < 1000; ++i) cases[3].input[i * 3] = 'a', cases[3].input[i * 3 + 1] = 'b', cases[3].input[i * 3 + 2] = 'c';
    ASSERT_GT(cases[5].input.size(), 1000u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RoundTrip(c.input) == c.input);
    }
}

TEST(CompressorTest, CompressesRepeatsAndDoesNotBlowUpNoise) {
    std::vector<uint8_t> same(1000, 'z');
    // One literal and two matches of at most 514 bytes.
    EXPECT_LT(pack::Compress(same.data(), same.size()).size(), 20u);
    std::mt19937 random(9);
    std::vector<uint8_t> noise(50000);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    // For 50000 random bytes the block must stay under 51000 bytes.
    EXPECT_LT(pack::Compress(noise.data(), noise.size()).size(), noise.size() + noise.size() / 50);
}
