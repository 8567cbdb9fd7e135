// The process-wide MT19937 generator: the archive's key stream and Random.
#pragma once

#include <cstdint>

namespace kestro::qmath {

class MersenneTwister {
public:
    void Seed(uint32_t seed);
    bool Seeded() const { return seeded_; }
    uint32_t Next32();
    // The archive's key stream takes the word shifted right by one.
    uint32_t Next31() { return Next32() >> 1; }
    double NextClosed() { return Next32() * (1.0 / 4294967295.0); }  // [0, 1]
    double NextHalfOpen() { return Next32() * (1.0 / 4294967296.0); }  // [0, 1)

private:
    void Twist();

    static constexpr int kSize = 624;
    uint32_t state_[kSize] = {};
    int index_ = kSize + 1;
    bool seeded_ = false;
};

// The one generator of the process. Random seeds it from the time on a first
// use without any seed; start-up and every archive operation re-seed it.
MersenneTwister& Generator();

// Start-up seeds with the product of the time in seconds and the
// millisecond count (0 to 999) of the same clock reading, wrapping at 2^32.
uint32_t StartupSeed(int64_t seconds, uint32_t milliseconds);
void SeedAtStartup();
// Seeds from the current time in seconds when nothing has seeded it yet.
void SeedFromTimeUnlessSeeded(MersenneTwister& generator);
// The one generator, as Random uses it: time-seeded on a first use.
MersenneTwister& SeededGenerator();

}  // namespace kestro::qmath
