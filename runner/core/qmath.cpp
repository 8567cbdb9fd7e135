/*
 * Implements MT19937 and the single process-wide instance, which is built on first use. Seed fills
 * the 624 state words. Next32 regenerates all of them through Twist once they are used up, and
 * tempers each word it returns. SeedAtStartup reseeds from the wall clock, while SeededGenerator
 * seeds from the time only when nothing has seeded yet.
 */
#include "core/qmath.h"

#include <chrono>
#include <ctime>

namespace kestro::qmath {

void MersenneTwister::Seed(uint32_t seed) {
    state_[0] = seed;
    for (int i = 1; i < kSize; ++i)
        state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    // Forces a Twist on the next draw, so the first word comes from regenerated state.
    index_ = kSize;
    seeded_ = true;
}

void MersenneTwister::Twist() {
    constexpr int kShift = 397;
    constexpr uint32_t kMatrix = 0x9908B0DFu, kUpper = 0x80000000u, kLower = 0x7FFFFFFFu;
    for (int i = 0; i < kSize; ++i) {
        uint32_t y = (state_[i] & kUpper) | (state_[(i + 1) % kSize] & kLower);
        // The update is done in place: from i = 227 on, (i + 397) % 624 reads words already
        // rewritten in this pass.
        state_[i] = state_[(i + kShift) % kSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    index_ = 0;
}

uint32_t MersenneTwister::Next32() {
    if (!seeded_) Seed(5489u);  // the reference default; callers seed first
    if (index_ >= kSize) Twist();
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

MersenneTwister& Generator() {
    static MersenneTwister generator;
    return generator;
}

uint32_t StartupSeed(int64_t seconds, uint32_t milliseconds) {
    // The seconds wrap to 32 bits before the product, which wraps as well; e.g. 1000 s and 250 ms
    // give 250000.
    return static_cast<uint32_t>(seconds) * milliseconds;
}

void SeedAtStartup() {
    using namespace std::chrono;
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    Generator().Seed(StartupSeed(ms / 1000, static_cast<uint32_t>(ms % 1000)));
}

void SeedFromTimeUnlessSeeded(MersenneTwister& generator) {
    if (!generator.Seeded()) generator.Seed(static_cast<uint32_t>(std::time(nullptr)));
}

MersenneTwister& SeededGenerator() {
    SeedFromTimeUnlessSeeded(Generator());
    return Generator();
}

}  // namespace kestro::qmath
