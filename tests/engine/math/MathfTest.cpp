/*
 * Checks the scalar math helpers: rounding, conversion to int, wrapping, angles, interpolation,
 * powers of two, damping and noise. Where many inputs share one rule, a table feeds a
 * parameterised test, and the remaining rules have short tests of their own. Much of the weight
 * lies on edge inputs such as NaN, infinity, zero lengths, empty lists and the ends of the int
 * range, for which the helpers promise a definite result. The damping tests step a simulation
 * through time, handing the value and velocity of one call to the next.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

using Engine::Mathf;

// Serves as an input here; as an expected result it could not work, because NaN compares unequal
// even to itself.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct RoundCase {
    const char* name;
    float value;
    float rounded;
};

class MathfRoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(MathfRoundTest, RoundsHalvesToEven)
{
    EXPECT_EQ(Mathf::Round(GetParam().value), GetParam().rounded);
    // The cast is exact, because the expected column holds whole numbers well inside the int
    // range.
    EXPECT_EQ(Mathf::RoundToInt(GetParam().value), static_cast<int>(GetParam().rounded));
}

// Two rows catch rounding done as floor(value + 0.5). For 0.49999997 the float sum rounds up to 1,
// and for 8388609 floats are a whole unit apart, so the sum becomes 8388610. MinusHalfToZero
// accepts a negative zero, since -0.0 equals 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathfRoundTest,
    testing::Values(RoundCase{"HalfToZero", 0.5f, 0.0f}, RoundCase{"OneAndHalfUp", 1.5f, 2.0f},
                    RoundCase{"TwoAndHalfDown", 2.5f, 2.0f}, RoundCase{"ThreeAndHalfUp", 3.5f, 4.0f},
                    RoundCase{"MinusHalfToZero", -0.5f, 0.0f}, RoundCase{"MinusOneAndHalf", -1.5f, -2.0f},
                    RoundCase{"MinusTwoAndHalf", -2.5f, -2.0f}, RoundCase{"JustBelowHalf", 0.49999997f, 0.0f},
                    RoundCase{"JustAboveTwoAndHalf", 2.50000024f, 3.0f}, RoundCase{"NegativeFraction", -3.7f, -4.0f},
                    RoundCase{"LargeOddInteger", 8388609.0f, 8388609.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One input with the result expected from each of the three int conversions.
struct ToIntCase {
    const char* name;
    float value;
    int floor;
    int ceil;
    int round;
};

class MathfToIntTest : public testing::TestWithParam<ToIntCase> {};

TEST_P(MathfToIntTest, ConvertsAndSaturates)
{
    const ToIntCase& row = GetParam();
    EXPECT_EQ(Mathf::FloorToInt(row.value), row.floor);
    EXPECT_EQ(Mathf::CeilToInt(row.value), row.ceil);
    EXPECT_EQ(Mathf::RoundToInt(row.value), row.round);
}

// C++ leaves the cast of NaN or of an out-of-range float to int undefined, so these must be
// handled before casting. -2147483648 is exactly representable and is a valid int, whereas INT_MAX
// has no exact float: the nearest one is 2147483648, already one too large.
INSTANTIATE_TEST_SUITE_P(Cases, MathfToIntTest,
                         testing::Values(ToIntCase{"MinusHalf", -0.5f, -1, 0, 0},
                                         ToIntCase{"PositiveFraction", 2.3f, 2, 3, 2},
                                         ToIntCase{"Integer", -7.0f, -7, -7, -7},
                                         ToIntCase{"AboveIntRange", 1e10f, INT_MAX, INT_MAX, INT_MAX},
                                         ToIntCase{"BelowIntRange", -1e10f, INT_MIN, INT_MIN, INT_MIN},
                                         ToIntCase{"LowestInt", -2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
                                         ToIntCase{"NaN", kNaN, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ApproximatelyCase {
    const char* name;
    float a;
    float b;
    bool equal;
};

class MathfApproximatelyTest : public testing::TestWithParam<ApproximatelyCase> {};

TEST_P(MathfApproximatelyTest, ScalesWithTheOperands)
{
    EXPECT_EQ(Mathf::Approximately(GetParam().a, GetParam().b), GetParam().equal);
    // Swapping the operands must not change the answer.
    EXPECT_EQ(Mathf::Approximately(GetParam().b, GetParam().a), GetParam().equal);
}

// The tolerance grows with the operands: a gap of 0.5 passes near a million, while 0.000002 fails
// near 1. Around zero a relative tolerance would shrink to nothing, so a fixed one takes over, and
// it is exclusive: seven times the smallest float passes and eight times does not.
INSTANTIATE_TEST_SUITE_P(Cases, MathfApproximatelyTest,
                         testing::Values(ApproximatelyCase{"OneUlpApartNearOne", 1.0f, 1.00000012f, true},
                                         ApproximatelyCase{"TwoMillionthsApartNearOne", 1.0f, 1.000002f, false},
                                         ApproximatelyCase{"HalfApartNearMillion", 1000000.0f, 1000000.5f, true},
                                         ApproximatelyCase{"TwoApartNearMillion", 1000000.0f, 1000002.0f, false},
                                         ApproximatelyCase{"ZeroAndSmallestFloat", 0.0f, Mathf::Epsilon, true},
                                         ApproximatelyCase{"ZeroAndSevenSmallest", 0.0f, 7.0f * Mathf::Epsilon, true},
                                         ApproximatelyCase{"ZeroAndEightSmallest", 0.0f, 8.0f * Mathf::Epsilon, false},
                                         ApproximatelyCase{"ZeroAndMachineEpsilon", 0.0f, 1.2e-7f, false},
                                         ApproximatelyCase{"OppositeSigns", -1e-3f, 1e-3f, false},
                                         ApproximatelyCase{"NaN", kNaN, kNaN, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One t and length with the results of both wrapping functions: Repeat jumps back to 0 at the end
// of the range, PingPong turns round there.
struct WrapCase {
    const char* name;
    float t;
    float length;
    float repeat;
    float pingPong;
};

class MathfWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(MathfWrapTest, RepeatAndPingPongWrapIntoTheRange)
{
    EXPECT_FLOAT_EQ(Mathf::Repeat(GetParam().t, GetParam().length), GetParam().repeat);
    EXPECT_FLOAT_EQ(Mathf::PingPong(GetParam().t, GetParam().length), GetParam().pingPong);
}

// For t = 4 and length 3, Repeat gives 4 - 3 = 1, while PingPong has gone up to 3 and come back by
// 1, giving 2. Negative t wraps upwards: -7.5 with length 2 is shifted by 8 to 0.5. A zero length
// must give 0, not the NaN of a division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, MathfWrapTest,
                         testing::Values(WrapCase{"InsideRange", 1.25f, 3.0f, 1.25f, 1.25f},
                                         WrapCase{"SecondLap", 4.0f, 3.0f, 1.0f, 2.0f},
                                         WrapCase{"NegativeOne", -1.0f, 3.0f, 2.0f, 1.0f},
                                         WrapCase{"NegativeFullLength", -3.0f, 3.0f, 0.0f, 3.0f},
                                         WrapCase{"NegativeFourth", -0.25f, 1.0f, 0.75f, 0.25f},
                                         WrapCase{"NegativeFarAway", -7.5f, 2.0f, 0.5f, 0.5f},
                                         WrapCase{"ZeroLength", 5.0f, 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AngleCase {
    const char* name;
    float current;
    float target;
    float delta;
};

class MathfAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(MathfAngleTest, TakesTheShorterWayRound)
{
    const AngleCase& row = GetParam();
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(row.current, row.target), row.delta);
    // The result is not wrapped back into one turn: halfway from 350 to 10 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(row.current, row.target, 0.5f), row.current + row.delta * 0.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(row.current, row.target, 2.0f), row.current + row.delta);  // t is clamped
    // Within reach it returns the target itself (1080 stays 1080), so compare as angles.
    const float step = Mathf::MoveTowardsAngle(row.current, row.target, 5.0f);
    // The expected move is the signed delta limited to 5 degrees. From 350 towards 10 that is 355,
    // and from 30 towards 33 the target itself is reached.
    EXPECT_NEAR(Mathf::DeltaAngle(row.current + Mathf::Clamp(row.delta, -5.0f, 5.0f), step), 0.0f, 1e-4f);
}

// NegativeAngles by hand: 170 - (-170) is 340, and taking off a full turn leaves -20. At exactly
// half a turn both ways are equally long, and the positive one is chosen.
INSTANTIATE_TEST_SUITE_P(Cases, MathfAngleTest,
                         testing::Values(AngleCase{"AcrossZeroUpwards", 350.0f, 10.0f, 20.0f},
                                         AngleCase{"AcrossZeroDownwards", 10.0f, 350.0f, -20.0f},
                                         AngleCase{"FullTurnsIgnored", 0.0f, 1080.0f, 0.0f},
                                         AngleCase{"HalfTurnIsPositive", 0.0f, 180.0f, 180.0f},
                                         AngleCase{"NegativeAngles", -170.0f, 170.0f, -20.0f},
                                         AngleCase{"SmallStep", 30.0f, 33.0f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathfTest, SignOfZeroIsPositive)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so the sign has to come from a comparison and not from
    // the sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, InterpolationClampsAndSurvivesAnEmptyRange)
{
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);  // no division by zero
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A range that runs downwards still works: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
    // The eased t is 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625, and a tenth of the range more than a
    // plain Lerp would not match: the result is that fraction of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, MoveTowardsStopsOnTheTarget)
{
    // The step of 5 is larger than the remaining distance of 1, so the result is the target and
    // not 5.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);  // a negative delta moves away
}

TEST(MathfTest, ClampInvertedRangeGivesMin)
{
    // With the bounds the wrong way round the lower one wins, for floats and ints alike, where
    // std::clamp would be undefined.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(MathfTest, MinMaxOfListsAndEmptyLists)
{
    EXPECT_EQ(Mathf::Min({3.0f, -2.0f, 7.0f}), -2.0f);
    EXPECT_EQ(Mathf::Max({-3, -2, -7}), -2);
    // The list type is spelled out because empty braces have no element type by which to pick the
    // float or int overload. An empty list gives 0.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(MathfTest, AbsOfLowestIntSaturates)
{
    // The true result, 2147483648, is one more than an int can hold, and negating INT_MIN is
    // undefined, so the nearest int is returned.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
    EXPECT_EQ(Mathf::Abs(-4), 4);
}

TEST(MathfTest, LogWithBase)
{
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Log10(1000.0f), 3.0f);
}

// One int with the answers of the three power-of-two functions; closest may lie below the value,
// and next does so only where no larger power fits in an int.
struct PowerCase {
    const char* name;
    int value;
    bool isPower;
    int next;
    int closest;
};

class MathfPowerOfTwoTest : public testing::TestWithParam<PowerCase> {};

TEST_P(MathfPowerOfTwoTest, FindsNeighbouringPowers)
{
    EXPECT_EQ(Mathf::IsPowerOfTwo(GetParam().value), GetParam().isPower);
    EXPECT_EQ(Mathf::NextPowerOfTwo(GetParam().value), GetParam().next);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(GetParam().value), GetParam().closest);
}

// Six is 2 away from both 4 and 8, and such a tie goes up, as it does for three. Five is nearer to
// 4, although its next power is 8. Above 1 << 30 the following power would overflow an int, so
// INT_MAX gets 1 << 30 from both functions. Zero and negative values give 0.
INSTANTIATE_TEST_SUITE_P(Cases, MathfPowerOfTwoTest,
                         testing::Values(PowerCase{"Zero", 0, false, 0, 0}, PowerCase{"Negative", -8, false, 0, 0},
                                         PowerCase{"One", 1, true, 1, 1}, PowerCase{"Three", 3, false, 4, 4},
                                         PowerCase{"Five", 5, false, 8, 4}, PowerCase{"Six", 6, false, 8, 8},
                                         PowerCase{"Power", 64, true, 64, 64},
                                         PowerCase{"JustAbovePower", 65, false, 128, 64},
                                         PowerCase{"LargestPower", 1 << 30, true, 1 << 30, 1 << 30},
                                         PowerCase{"IntMax", INT_MAX, false, 1 << 30, 1 << 30}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DampCase {
    const char* name;
    float target;
    float smoothTime;
    float deltaTime;
};

class MathfSmoothDampTest : public testing::TestWithParam<DampCase> {};

// Steps from 0 to the target and checks after each step that the value has neither passed the
// target nor moved away from it.
TEST_P(MathfSmoothDampTest, ConvergesWithoutOvershoot)
{
    const DampCase& row = GetParam();
    float value = 0.0f;
    float velocity = 0.0f;
    float previousDistance = std::fabs(row.target);
    // Ten smooth times plus a second leave room to settle. HugeStep covers only 4 s with a step of
    // 100 s, so it makes a single call, which has to arrive on its own.
    for (float elapsed = 0.0f; elapsed < 10.0f * row.smoothTime + 1.0f; elapsed += row.deltaTime) {
        // The velocity is read and updated by the call, so the same variable must be passed on
        // from step to step.
        value = Mathf::SmoothDamp(value, row.target, velocity, row.smoothTime, Mathf::Infinity, row.deltaTime);
        // Which side counts as overshoot depends on the direction of travel, and the target -4 is
        // approached from above.
        ASSERT_TRUE(row.target > 0.0f ? value <= row.target : value >= row.target) << "overshoot to " << value;
        const float distance = std::fabs(row.target - value);
        ASSERT_LE(distance, previousDistance) << "moved away at " << elapsed << " s";
        previousDistance = distance;
    }
    EXPECT_NEAR(value, row.target, std::fabs(row.target) * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfSmoothDampTest,
                         testing::Values(DampCase{"FrameSteps", 10.0f, 0.3f, 0.02f},
                                         DampCase{"Downwards", -4.0f, 0.5f, 1.0f / 60.0f},
                                         DampCase{"StepsLongerThanSmoothTime", 10.0f, 0.1f, 0.5f},
                                         DampCase{"HugeStep", 10.0f, 0.3f, 100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathfTest, SmoothDampKeepsToMaxSpeed)
{
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 250; ++frame) {  // 5 s at 50 frames a second
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, 0.02f);
        // The extra 0.1 percent allows for float rounding.
        ASSERT_LE(velocity, 2.0f * 1.001f);
    }
    EXPECT_GT(value, 8.0f);  // close to full speed for most of the 5 s
    // Two units a second for 5 s is the most the speed limit permits.
    EXPECT_LE(value, 10.0f);
}

TEST(MathfTest, SmoothDampWithoutElapsedTimeChangesNothing)
{
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    // The velocity must survive a call with no elapsed time; working it out as change over time
    // would divide by zero.
    EXPECT_EQ(velocity, 3.0f);
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, -0.02f), 1.0f);
}

TEST(MathfTest, PerlinNoiseIsDeterministicSmoothAndInRange)
{
    // The extremes start at the opposite ends of the range, so samples can only pull them outwards
    // from there.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = -200; i < 200; ++i) {
        for (int j = -200; j < 200; ++j) {
            // The step sizes are not whole numbers, so the samples spread over the inside of the
            // lattice cells, and the negative indices cover negative coordinates too.
            const float x = i * 0.173f;
            const float y = j * 0.311f;
            const float noise = Mathf::PerlinNoise(x, y);
            ASSERT_GE(noise, 0.0f);
            ASSERT_LE(noise, 1.0f);
            ASSERT_EQ(noise, Mathf::PerlinNoise(x, y));
            // Gradients are bounded: a step of 0.001 moves the value by well under 0.01.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), noise, 0.01f) << x << ", " << y;
            lowest = Mathf::Min(lowest, noise);
            highest = Mathf::Max(highest, noise);
        }
    }
    EXPECT_LT(lowest, 0.2f);  // it is noise, not a constant
    EXPECT_GT(highest, 0.8f);
}

TEST(MathfTest, PerlinNoiseAtLatticePointsAndOddInputs)
{
    // Gradient noise is zero at whole coordinates, which lands on the middle of the 0 to 1 range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    // 1e12 is far beyond the int range, so the cell cannot come from a plain cast. Comparing the
    // call with itself still has force, as a NaN result would fail.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1e12f, 5.5f), Mathf::PerlinNoise(1e12f, 5.5f));
    // NaN and infinity lie in no cell, so they get the neutral middle value.
    EXPECT_EQ(Mathf::PerlinNoise(kNaN, 1.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.0f, Mathf::Infinity), 0.5f);
}

}  // namespace
