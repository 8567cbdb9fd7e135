/*
 * Tests MersenneTwister against known MT19937 outputs, along with its reseeding and its derived
 * output forms. Also tests the startup seeding helpers: seeding from the clock only when no seed
 * exists, and the seed made from seconds and milliseconds.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "core/qmath.h"

using kestro::qmath::MersenneTwister;

TEST(QmathTest, ReferenceOutputs) {
    // The published MT19937 outputs for seed 5489.
    MersenneTwister mt;
    mt.Seed(5489u);
    const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (uint32_t expected : first) EXPECT_EQ(mt.Next32(), expected);
    // Five outputs were taken above and 9994 are taken here, so the next call is the 10000th.
    for (int i = 5; i < 9999; ++i) mt.Next32();
    EXPECT_EQ(mt.Next32(), 4123659995u);  // the 10000th output
}

TEST(QmathTest, ReseedingRestartsTheStream) {
    MersenneTwister a, b;
    a.Seed(42);
    uint32_t x = a.Next32();
    a.Next32();
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(a.Next32(), x);
    // Next31 gives the same first word as Next32, shifted right by one.
    EXPECT_EQ(b.Next31(), x >> 1);
}

TEST(QmathTest, RealForms) {
    MersenneTwister mt;
    mt.Seed(1);
    for (int i = 0; i < 1000; ++i) {
        double closed = mt.NextClosed();
        double open = mt.NextHalfOpen();
        EXPECT_GE(closed, 0.0);
        EXPECT_LE(closed, 1.0);
        EXPECT_GE(open, 0.0);
        EXPECT_LT(open, 1.0);
    }
}

TEST(QmathTest, FirstUseWithoutSeedTakesTheTime) {
    MersenneTwister fresh;
    // The clock may tick during the call, so the seed must equal the second either before or after
    // it.
    uint32_t before = static_cast<uint32_t>(std::time(nullptr));
    kestro::qmath::SeedFromTimeUnlessSeeded(fresh);
    uint32_t after = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_TRUE(fresh.Seeded());
    uint32_t first = fresh.Next32();
    MersenneTwister a, b;
    a.Seed(before);
    b.Seed(after);
    EXPECT_TRUE(first == a.Next32() || first == b.Next32());

    // An existing seed is kept.
    MersenneTwister seeded, reference;
    seeded.Seed(7);
    reference.Seed(7);
    kestro::qmath::SeedFromTimeUnlessSeeded(seeded);
    EXPECT_EQ(seeded.Next32(), reference.Next32());
}

TEST(QmathTest, StartupSeedIsSecondsTimesMilliseconds) {
    EXPECT_EQ(kestro::qmath::StartupSeed(1000, 500), 500000u);
    EXPECT_EQ(kestro::qmath::StartupSeed(1700000000, 0), 0u);
    // (2^32 + 3) × 2 = 2^33 + 6, which is 6 modulo 2^32.
    EXPECT_EQ(kestro::qmath::StartupSeed(4294967296LL + 3, 2), 6u);  // wraps at 2^32
}
