/*
 * Checks Random against both of its sources: the built-in generator, seeded through InitState, and
 * a ScriptedRandom whose queued draws make exact results predictable. The current source is static
 * state, so a script installed by one test would still answer in the next; the fixture therefore
 * resets it after each test. ResetSource does not reseed, so tests that use the built-in generator
 * call InitState before they draw.
 */
#include "engine/runtime/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/runtime/Rng.h"
#include "engine/runtime/ScriptedRandom.h"

namespace {

using Engine::Random;
using Engine::ScriptedRandom;

class RandomTest : public testing::Test {
protected:
    void TearDown() override { Random::ResetSource(); }

    // Random and the test share ownership of the script, so values can still be queued after it is
    // installed.
    std::shared_ptr<ScriptedRandom> Script()
    {
        auto script = std::make_shared<ScriptedRandom>();
        Random::SetSource(script);
        return script;
    }
};

TEST_F(RandomTest, SameSeedGivesSameSequence)
{
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::value());
    }
    std::vector<int> firstRolls;
    for (int i = 0; i < 50; ++i) {
        firstRolls.push_back(Random::Range(0, 1000));
    }

    // Reseeding must rewind the whole stream, so the draws are repeated in the same order: 50
    // floats, then 50 integers.
    Random::InitState(1234);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::value(), first[i]) << i;
    }
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), firstRolls[i]) << i;
    }

    Random::InitState(1235);
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        same += Random::value() == first[i] ? 1 : 0;
    }
    // Neighbouring seeds may agree by chance now and then, so a few equal values are tolerated.
    EXPECT_LT(same, 5);
}

TEST_F(RandomTest, SharedSourceMatchesAPrivateStreamWithTheSameSeed)
{
    Random::InitState(-77);
    Engine::Rng stream(-77);
    for (int i = 0; i < 20; ++i) {
        // Integer and float draws alternate, so the two streams stay level only if both consume
        // the same number of draws per call.
        EXPECT_EQ(Random::Range(-5, 5), stream.Range(-5, 5));
        EXPECT_EQ(Random::Range(-1.0f, 1.0f), stream.Range(-1.0f, 1.0f));
    }
}

TEST_F(RandomTest, IntegerRangeNeverReachesMax)
{
    Random::InitState(7);
    bool sawMin = false;
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int roll = Random::Range(3, 7);
        ASSERT_GE(roll, 3);
        ASSERT_LT(roll, 7);
        sawMin = sawMin || roll == 3;
        sawTop = sawTop || roll == 6;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawTop);
}

TEST_F(RandomTest, ScriptedIntegerRangeIsMinPlusDrawModuloWidth)
{
    const auto script = Script();
    // With width 14 - 10 = 4, the draws 0, 3 and 4 leave 0, 3 and 0. The last draw is below the
    // full width of 4294967295, so it is added whole: -2147483648 + 4000000000 = 1852516352.
    script->QueueUInts({0, 3, 4, 4'000'000'000u});
    EXPECT_EQ(Random::Range(10, 14), 10);
    EXPECT_EQ(Random::Range(10, 14), 13);  // the largest value: max - 1
    EXPECT_EQ(Random::Range(10, 14), 10);  // wraps, never max
    // The full int range is 2^32 - 1 wide: no overflow on the way.
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              static_cast<int>(static_cast<long long>(std::numeric_limits<int>::min()) + 4'000'000'000LL));
    EXPECT_EQ(script->RemainingUInts(), 0u);
}

TEST_F(RandomTest, EmptyIntegerRangeReturnsMinWithoutDrawing)
{
    const auto script = Script();  // nothing queued: a draw would throw
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, FloatRangeReachesBothEnds)
{
    const auto script = Script();
    // One draw t is used per call, as min + t * (max - min): -1 + 0.5 * 2 = 0.
    script->QueueFloats({0.0f, 1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(Random::Range(2.5f, 7.25f), 2.5f);
    EXPECT_EQ(Random::Range(2.5f, 7.25f), 7.25f);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), 0.0f);
    // Reversed ends are allowed and keep their meaning: t = 0 gives min, t = 1 gives max.
    EXPECT_EQ(Random::Range(10.0f, -10.0f), 10.0f);
    EXPECT_EQ(Random::Range(10.0f, -10.0f), -10.0f);
}

TEST_F(RandomTest, BuiltInValuesStayWithinBounds)
{
    Random::InitState(99);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float between = Random::Range(5.0f, -5.0f);
        ASSERT_GE(between, -5.0f);
        ASSERT_LE(between, 5.0f);
    }
}

TEST_F(RandomTest, ResetSourceReturnsToTheBuiltInGenerator)
{
    Random::InitState(5);
    const float expected = Random::value();
    // Rewinds the built-in generator, so its next draw is the expected value again.
    Random::InitState(5);
    const auto script = Script();
    script->QueueFloats({0.25f});
    EXPECT_EQ(Random::value(), 0.25f);
    Random::ResetSource();
    EXPECT_EQ(Random::value(), expected);  // the built-in state did not move while the script was in place
}

}  // namespace
