/*
 * Checks 2D angles, the shared 1e-5 threshold, conversions and printing, and smooth damping.
 * Expected values are small enough to work out by hand. The damping test runs many frames in a
 * row, passing the same position and velocity back in each time.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Engine::Mathf;
using Engine::Vector2;
using Engine::MathExpect::Near;

struct SignedAngleCase {
    const char* name;
    Vector2 from;
    Vector2 to;
    float angle;
};

class Vector2SignedAngleTest : public testing::TestWithParam<SignedAngleCase> {};

TEST_P(Vector2SignedAngleTest, IsPositiveCounterClockwise)
{
    EXPECT_NEAR(Vector2::SignedAngle(GetParam().from, GetParam().to), GetParam().angle, 1e-3f);
    EXPECT_NEAR(Vector2::Angle(GetParam().from, GetParam().to), Mathf::Abs(GetParam().angle), 1e-3f);
}

// The sign follows x1 * y2 - y1 * x2: QuarterRight gives 0 * 0 - 1 * 3 = -3, so -90. A half turn
// makes that product 0, and the row fixes the sign as positive.
INSTANTIATE_TEST_SUITE_P(Cases, Vector2SignedAngleTest,
                         testing::Values(SignedAngleCase{"QuarterLeft", {1, 0}, {0, 2}, 90.0f},
                                         SignedAngleCase{"QuarterRight", {0, 1}, {3, 0}, -90.0f},
                                         SignedAngleCase{"HalfTurnIsPositive", {1, 0}, {-1, 0}, 180.0f},
                                         SignedAngleCase{"SmallClockwise", {1, 0}, {1, -0.1f}, -5.710593f},
                                         SignedAngleCase{"ZeroVector", {0, 0}, {1, 0}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vector2Test, EqualityAndNormalizeUseTheEngineThreshold)
{
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000007f, 1.000007f));  // 9.9e-6 apart
    // Each axis differs by only 8e-6, but the distance is about 1.13e-5, over the limit. Comparing
    // axis by axis would wrongly call these equal.
    EXPECT_FALSE(Vector2(1, 1) == Vector2(1.000008f, 1.000008f));
    EXPECT_EQ(Vector2(5e-6f, 5e-6f).normalized().sqrMagnitude(), 0.0f);
    EXPECT_TRUE(Near(Vector2(0, 2e-5f).normalized(), Vector2::up));
}

TEST(Vector2Test, ReflectAndConversions)
{
    EXPECT_TRUE(Near(Vector2::Reflect({1, -2}, Vector2::up), {1, 2}));
    EXPECT_TRUE(Near(Vector2(1, 2).ToVector3(), Engine::Vector3(1, 2, 0)));
    EXPECT_THROW(Vector2()[2], std::out_of_range);
    std::ostringstream out;
    out << Vector2(0.004f, -7.0f);
    EXPECT_EQ(out.str(), "(0.00, -7.00)");
}

TEST(Vector2Test, SmoothDampConvergesWithoutOvershoot)
{
    const Vector2 target(-6, 8);
    Vector2 position;
    Vector2 velocity;
    for (int frame = 0; frame < 300; ++frame) {
        // Steps of 0.5 s are twice the smoothing time, where a damping formula is most likely to
        // overshoot.
        position = Vector2::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 0.5f);
        // The start is the origin, so target is also the direction of travel, and a positive dot
        // means the position has gone beyond it.
        ASSERT_LE(Vector2::Dot(position - target, target), 1e-4f) << "passed the target: " << position;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

}  // namespace
