#include "Compressor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "BlockWriter.h"
#include "MatchFinder.h"
#include "archive/AdaptiveCode.h"
#include "archive/Decompressor.h"

namespace kestro::pack {

namespace {

// Prices are in 1/16 bit.
constexpr uint32_t kPriceScale = 16;
// Parses after the first, each priced from the codes the one before would
// meet; the smallest block wins.
constexpr int kRefinements = 3;

using LiteralPrices = std::array<uint32_t, kLiteralLengthSymbols>;
using DistancePrices = std::array<uint32_t, kDistanceSymbols>;

// What each symbol would cost at each input position. The codes adapt as
// the block goes on, so the prices change at every rebuild of a tree.
struct PriceModel {
    std::vector<LiteralPrices> literal;
    std::vector<DistancePrices> distance;
    std::vector<uint32_t> literalAt, distanceAt;  // prices in force at a position

    const LiteralPrices& LiteralAt(size_t i) const { return literal[literalAt[i]]; }
    const DistancePrices& DistanceAt(size_t i) const { return distance[distanceAt[i]]; }
};

struct Step {
    uint32_t cost = UINT32_MAX;
    uint16_t length = 0;  // 1 for a literal
    uint16_t distance = 0;
};

// A first guess before any parse exists: short matches common, all
// distances alike.
PriceModel FirstGuess(size_t size) {
    PriceModel model;
    model.literal.resize(1);
    model.distance.resize(1);
    double total = 256 * 4 + 8 * 8 + 24;
    for (int symbol = 0; symbol < kLiteralLengthSymbols; ++symbol) {
        double count = symbol < 256 ? 4 : symbol < 264 ? 8 : 1;
        model.literal[0][symbol] = static_cast<uint32_t>(std::lround(-std::log2(count / total) * kPriceScale));
    }
    model.distance[0].fill(5 * kPriceScale);
    model.literalAt.assign(size, 0);
    model.distanceAt.assign(size, 0);
    return model;
}

template <size_t N>
std::array<uint32_t, N> CodeLengths(const AdaptiveCode& code) {
    std::array<uint32_t, N> prices;
    for (size_t symbol = 0; symbol < N; ++symbol) {
        int length;
        code.CodeOf(static_cast<int>(symbol), length);
        prices[symbol] = static_cast<uint32_t>(length) * kPriceScale;
    }
    return prices;
}

// Counts a symbol; a rebuild of the tree starts a new set of prices.
template <size_t N>
void Advance(AdaptiveCode& code, int symbol, std::vector<std::array<uint32_t, N>>& prices) {
    uint32_t before = code.Countdown();
    code.Update(symbol);
    if (code.Countdown() != before - 1) prices.push_back(CodeLengths<N>(code));
}

// Follows the codes through a parse as the encoder would.
PriceModel ModelOf(const std::vector<Token>& tokens, size_t size) {
    PriceModel model;
    AdaptiveCode literals = MakeLiteralLengthCode(), distances = MakeDistanceCode();
    model.literal.push_back(CodeLengths<kLiteralLengthSymbols>(literals));
    model.distance.push_back(CodeLengths<kDistanceSymbols>(distances));
    model.literalAt.resize(size);
    model.distanceAt.resize(size);
    size_t position = 0;
    for (const Token& token : tokens) {
        for (size_t k = position; k < position + token.length; ++k) {
            model.literalAt[k] = static_cast<uint32_t>(model.literal.size() - 1);
            model.distanceAt[k] = static_cast<uint32_t>(model.distance.size() - 1);
        }
        position += token.length;
        if (token.length == 1) {
            Advance(literals, token.literal, model.literal);
        } else {
            Advance(literals, LengthSplit(token.length).symbol, model.literal);
            Advance(distances, DistanceSplit(token.distance).symbol, model.distance);
        }
    }
    return model;
}

// Cheapest way to every position, from the matches found at each.
std::vector<Token> Parse(const uint8_t* data, size_t size, const MatchTable& matches, const PriceModel& model) {
    std::vector<Step> steps(size + 1);
    steps[0].cost = 0;
    for (size_t i = 0; i < size; ++i) {
        const LiteralPrices& literal = model.LiteralAt(i);
        const DistancePrices& distance = model.DistanceAt(i);
        uint32_t here = steps[i].cost;
        uint32_t literalCost = here + literal[data[i]];
        if (literalCost < steps[i + 1].cost) steps[i + 1] = Step{literalCost, 1, 0};
        int shorter = kMinMatch - 1;
        for (const Match& match : matches.At(i)) {
            SymbolSplit distanceSplit = DistanceSplit(match.distance);
            uint32_t base = here + distance[distanceSplit.symbol] + static_cast<uint32_t>(distanceSplit.extraBits) * kPriceScale;
            for (int length = shorter + 1; length <= match.length; ++length) {
                SymbolSplit lengthSplit = LengthSplit(length);
                uint32_t cost = base + literal[lengthSplit.symbol] + static_cast<uint32_t>(lengthSplit.extraBits) * kPriceScale;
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

}  // namespace

std::vector<uint8_t> Compress(const uint8_t* data, size_t size) {
    if (size == 0) return WriteBlock({}, 0);
    MatchTable matches = FindMatches(data, size);
    std::vector<Token> tokens = Parse(data, size, matches, FirstGuess(size));
    std::vector<uint8_t> best = WriteBlock(tokens, static_cast<uint32_t>(size));
    for (int pass = 0; pass < kRefinements; ++pass) {
        tokens = Parse(data, size, matches, ModelOf(tokens, size));
        std::vector<uint8_t> block = WriteBlock(tokens, static_cast<uint32_t>(size));
        if (block.size() < best.size()) best = std::move(block);
    }
    return best;
}

}  // namespace kestro::pack
