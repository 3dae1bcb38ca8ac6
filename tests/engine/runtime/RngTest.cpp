/*
 * Pins down Rng as an independent, copyable stream: its exact output for a seed, its ranges and
 * its reaction to bad bounds. The first test recomputes the generator next to the real one, so a
 * change to seeding or stepping fails there even if the numbers still look random. The others
 * check properties that hold whatever the values are.
 */
#include "engine/runtime/Rng.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using Engine::Rng;

TEST(RngTest, SeedingAndStepFollowXorshift128)
{
    // Worked by hand from the seeding rule (each word = previous * 1812433253 + 1) and Marsaglia's step.
    std::array<std::uint32_t, 4> s{};
    // The seed is the first word itself. Unsigned arithmetic wraps at 2^32, so the second word is
    // 42 * 1812433253 + 1 = 3107752595.
    s[0] = 42;
    for (int i = 1; i < 4; ++i) {
        s[i] = s[i - 1] * 1812433253u + 1;
    }
    Rng rng(42);
    for (int i = 0; i < 8; ++i) {
        // Must be taken from the oldest word before the shift below overwrites it.
        std::uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
        EXPECT_EQ(rng.NextUInt(), s[3]) << i;
    }
}

TEST(RngTest, CopyForksTheStream)
{
    Rng original(3);
    (void)original.Next();
    // Copied after one draw, so the copy has to carry the current position and not just the seed.
    Rng copy = original;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(original.NextDouble(), copy.NextDouble());
    }
}

TEST(RngTest, NextStaysInItsHalfOpenRanges)
{
    Rng rng(11);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 3000; ++i) {
        const int below = rng.Next(3);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, 3);
        const int between = rng.Next(-2, 2);
        ASSERT_GE(between, -2);
        ASSERT_LT(between, 2);
        sawLow = sawLow || between == -2;
        sawHigh = sawHigh || between == 1;
        const double unit = rng.NextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        ASSERT_GE(rng.Next(), 0);
        ASSERT_LT(rng.Next(), std::numeric_limits<int>::max());
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    // This width does not fit in an int, so the range must be computed in a wider or unsigned
    // type.
    const int wide = rng.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RngTest, DegenerateAndInvalidBounds)
{
    Rng rng(1);
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(4, 4), 4);
    // Range returns min for reversed bounds, while Next throws for them below.
    EXPECT_EQ(rng.Range(9, 2), 9);
    EXPECT_THROW((void)rng.Next(-1), std::out_of_range);
    EXPECT_THROW((void)rng.Next(5, 4), std::out_of_range);
}

TEST(RngTest, UnseededStreamsDiffer)
{
    Rng a;
    Rng b;
    int same = 0;
    for (int i = 0; i < 8; ++i) {
        same += a.NextUInt() == b.NextUInt() ? 1 : 0;
    }
    EXPECT_LT(same, 8);
}

}  // namespace
