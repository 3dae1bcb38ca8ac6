/*
 * Checks that a curve sorts its keys, interpolates linearly between them, and takes a value for
 * times outside them.
 */
#include "engine/anim/AnimationCurve.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct CurveCase {
    const char* name;
    float time;
    float value;
};

class AnimationCurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys)
{
    // With the keys sorted to 0, 1 and 2, time 0.25 gives 10 * 0.25 = 2.5 and time 1.5 gives 5,
    // halfway back down.
    const Engine::AnimationCurve curve{{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}};  // keys out of order
    EXPECT_FLOAT_EQ(curve.Evaluate(GetParam().time), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationCurveTest,
                         testing::Values(CurveCase{"BeforeFirstKey", -1.0f, 0.0f}, CurveCase{"Rising", 0.25f, 2.5f},
                                         CurveCase{"OnAKey", 1.0f, 10.0f}, CurveCase{"Falling", 1.5f, 5.0f},
                                         CurveCase{"AfterLastKey", 3.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurveKeysTest, KeyAtAnExistingTimeReplacesIt)
{
    Engine::AnimationCurve curve;
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
    curve.AddKey(0.0f, 1.0f);
    curve.AddKey(0.0f, 4.0f);
    EXPECT_EQ(curve.keys().size(), 1u);
    // Past the last key the curve holds that key's value, here the 4 that replaced 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 4.0f);
}

}  // namespace
