#include "Compressor.h"

#include <algorithm>
#include <cmath>

#include "BlockWriter.h"
#include "MatchFinder.h"
#include "startup/AdaptiveCode.h"
#include "startup/Decompressor.h"

namespace kestro::pack {

namespace {

// Prices are in 1/16 bit.
constexpr uint32_t kPriceScale = 16;
constexpr int kPasses = 3;

struct Prices {
    uint32_t literalLength[kLiteralLengthSymbols];
    uint32_t distance[kDistanceSymbols];
};

struct Step {
    uint32_t cost = UINT32_MAX;
    uint16_t length = 0;   // 1 for a literal
    uint16_t distance = 0;
};

// Prices from symbol frequencies; symbols never seen cost as if seen once.
Prices PricesFrom(const std::vector<uint32_t>& literalCounts, const std::vector<uint32_t>& distanceCounts) {
    Prices prices;
    auto fill = [](const std::vector<uint32_t>& counts, uint32_t* out) {
        double total = 0;
        for (uint32_t count : counts) total += count + 1;
        for (size_t i = 0; i < counts.size(); ++i)
            out[i] = static_cast<uint32_t>(std::lround(-std::log2((counts[i] + 1) / total) * kPriceScale));
    };
    fill(literalCounts, prices.literalLength);
    fill(distanceCounts, prices.distance);
    return prices;
}

uint32_t MatchPrice(const Prices& prices, int length, uint32_t distance) {
    SymbolSplit lengthSplit = LengthSplit(length), distanceSplit = DistanceSplit(distance);
    return prices.literalLength[lengthSplit.symbol] + prices.distance[distanceSplit.symbol] +
           static_cast<uint32_t>(lengthSplit.extraBits + distanceSplit.extraBits) * kPriceScale;
}

// Cheapest way to every position, from the matches found at each.
std::vector<Token> Parse(const uint8_t* data, size_t size, const MatchTable& matches, const Prices& prices) {
    std::vector<Step> steps(size + 1);
    steps[0].cost = 0;
    for (size_t i = 0; i < size; ++i) {
        uint32_t here = steps[i].cost;
        uint32_t literal = here + prices.literalLength[data[i]];
        if (literal < steps[i + 1].cost) steps[i + 1] = Step{literal, 1, 0};
        int shorter = kMinMatch - 1;
        for (const Match& match : matches.At(i)) {
            for (int length = shorter + 1; length <= match.length; ++length) {
                uint32_t cost = here + MatchPrice(prices, length, match.distance);
                Step& target = steps[i + length];
                if (cost < target.cost) target = Step{cost, static_cast<uint16_t>(length), match.distance};
            }
            shorter = match.length;
        }
    }
    std::vector<Token> tokens;
    for (size_t i = size; i > 0; i -= steps[i].length)
        tokens.push_back(Token{steps[i].length, steps[i].distance, data[i - steps[i].length]});
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
}

Prices PricesOf(const std::vector<Token>& tokens) {
    std::vector<uint32_t> literalCounts(kLiteralLengthSymbols), distanceCounts(kDistanceSymbols);
    for (const Token& token : tokens) {
        if (token.length == 1) {
            ++literalCounts[token.literal];
        } else {
            ++literalCounts[LengthSplit(token.length).symbol];
            ++distanceCounts[DistanceSplit(token.distance).symbol];
        }
    }
    return PricesFrom(literalCounts, distanceCounts);
}

Prices InitialPrices() {
    std::vector<uint32_t> literalCounts(kLiteralLengthSymbols, 4), distanceCounts(kDistanceSymbols, 4);
    for (int symbol = 256; symbol < kLiteralLengthSymbols; ++symbol) literalCounts[symbol] = 1;
    for (int symbol = 256; symbol < 264; ++symbol) literalCounts[symbol] = 8;
    return PricesFrom(literalCounts, distanceCounts);
}

}  // namespace

std::vector<uint8_t> Compress(const uint8_t* data, size_t size) {
    std::vector<Token> tokens;
    if (size > 0) {
        MatchTable matches = FindMatches(data, size);
        Prices prices = InitialPrices();
        for (int pass = 0; pass < kPasses; ++pass) {
            tokens = Parse(data, size, matches, prices);
            prices = PricesOf(tokens);
        }
    }
    return WriteBlock(tokens, static_cast<uint32_t>(size));
}

}  // namespace kestro::pack
