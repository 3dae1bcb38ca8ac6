/*
 * Checks the 3D vector operations: tolerant equality, normalizing, products, angles, limited
 * movement, projection, interpolation, indexing, printing and smooth damping. Many cases sit at a
 * limit, such as a length near 1e-5, a zero normal or a zero time step, because that is where a
 * plain formula would divide by zero or return NaN. The damping test is the only one that carries
 * state through a loop, feeding position and velocity back into each step.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Engine::Mathf;
using Engine::Vector3;
using Engine::MathExpect::Near;

// The unnamed namespace keeps this type apart from the EqualityCase in the quaternion tests. Test
// suite names have no such protection and must differ across the program.
struct EqualityCase {
    const char* name;
    Vector3 a;
    Vector3 b;
    bool equal;
};

class Vector3EqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(Vector3EqualityTest, EqualWithinTheEngineTolerance)
{
    EXPECT_EQ(GetParam().a == GetParam().b, GetParam().equal);
    EXPECT_EQ(GetParam().a != GetParam().b, !GetParam().equal);
}

// In DiagonalOutside the length is 6e-6 * sqrt(3), about 1.04e-5, just over the limit. Floats near
// one million are 0.0625 apart, so there only equal values can compare equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vector3EqualityTest,
    testing::Values(EqualityCase{"Same", {1, 2, 3}, {1, 2, 3}, true},
                    EqualityCase{"JustInside", {1, 2, 3}, {1, 2, 3.000009f}, true},
                    EqualityCase{"JustOutside", {1, 2, 3}, {1, 2, 3.000012f}, false},
                    // Inside per axis but outside as a distance: the tolerance is on the length of the difference.
                    EqualityCase{"DiagonalOutside", {0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},
                    // The tolerance is absolute, so neighbouring large floats already differ.
                    EqualityCase{"LargeNeighbours", {1e6f, 0, 0}, {1000000.0625f, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vector3Test, NormalizedGivesZeroBelowTheThreshold)
{
    // A vector shorter than 1e-5 becomes zero instead of a unit vector built from rounding noise.
    // The next line, at twice the threshold, must already normalize.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    Vector3 inPlace(0, -5, 0);
    inPlace.Normalize();
    EXPECT_TRUE(Near(inPlace, Vector3::down));
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes)
{
    // The cross product formula is the same for either handedness; what is pinned here is that
    // right is +x, up is +y and forward is +z.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward, Vector3::up), Vector3::left));
}

struct AngleCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    float angle;
};

class Vector3AngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(Vector3AngleTest, IsUnsignedDegrees)
{
    EXPECT_NEAR(Vector3::Angle(GetParam().from, GetParam().to), GetParam().angle, 1e-3f);
}

// TinyVector is perpendicular to its partner, yet 0 is expected and not 90: a vector this short
// counts as having no direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vector3AngleTest,
    testing::Values(AngleCase{"Parallel", {2, 0, 0}, {5, 0, 0}, 0.0f},
                    AngleCase{"Opposite", {0, 1, 0}, {0, -3, 0}, 180.0f},
                    AngleCase{"RightAngle", {1, 0, 0}, {0, 0, 7}, 90.0f},
                    AngleCase{"Diagonal", {1, 0, 0}, {1, 1, 0}, 45.0f},
                    // Rounding puts the cosine just past 1 here; acos would give NaN.
                    AngleCase{"ParallelRounding", {0.1f, 0.1f, 0.1f}, {0.1f * 7, 0.1f * 7, 0.1f * 7}, 0.0f},
                    AngleCase{"TinyVector", {1e-16f, 0, 0}, {0, 1, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vector3Test, SignedAngleFollowsTheRotationAboutTheAxis)
{
    // Forward to right is positive about up, the same sense as a yaw of 90. Flipping either the
    // axis or the side turned to flips the sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
}

TEST(Vector3Test, MoveTowardsAndClampMagnitudeStopAtTheLimit)
{
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4.0f), {0, 0, 4}));
    // The target is 5 away and the step is 6, so the result is the target itself.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 3, 4}, 6.0f), {0, 3, 4}));     // no overshoot
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, -1.0f), {0, 0, -1}));  // away
    // The length is 50, so the vector is scaled by 0.1 and keeps its direction. The next call is
    // under the limit and must return its input unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 30, 40}, 5.0f), {0, 3, 4}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 50.0f), {0, 3, 4}));
}

TEST(Vector3Test, ProjectionsHandleAZeroNormal)
{
    const Vector3 v(3, 4, 5);
    // The normal need not be unit length: the dot is 40 and the squared length 100, so the result
    // is 0.4 * 10 = 4 along y.
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 10, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 10, 0}), {3, 0, 5}));
    // With a zero normal that division would be 0 / 0. The projection must be zero instead, which
    // leaves the vector whole when projecting on the plane.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::zero), v));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates)
{
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), {2, 4, 6}));
    // Unclamped, 1.5 goes half the distance past the end: 1.5 * (2, 4, 6) = (3, 6, 9). The clamped
    // calls treat 1.5 as 1 and -1 as 0.
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), {3, 6, 9}));
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.0f), {0, 0, 0}));
}

TEST(Vector3Test, IndexIsBoundsChecked)
{
    Vector3 v(1, 2, 3);
    v[2] = 9.0f;
    EXPECT_EQ(v.z, 9.0f);
    // The const reference selects the read-only operator, so both versions are tested for values
    // and for bounds.
    const Vector3& constant = v;
    EXPECT_EQ(constant[0], 1.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(constant[-1], std::out_of_range);
}

// A locale that writes a decimal comma, as several players' systems do.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(Vector3Test, PrintsTwoDecimalsWhateverTheLocale)
{
    std::ostringstream out;
    // The locale takes ownership of the facet and deletes it, so there is no matching delete here.
    out.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    // The trailing 0.5 shows that printing a vector leaves the stream as it was: it must still use
    // the comma, and one decimal rather than two.
    out << Vector3(1.0f, -2.5f, 1234.567f) << ' ' << 0.5;
    EXPECT_EQ(out.str(), "(1.00, -2.50, 1234.57) 0,5");
}

struct DampCase {
    const char* name;
    Vector3 target;
    float maxSpeed;
    float deltaTime;
};

class Vector3SmoothDampTest : public testing::TestWithParam<DampCase> {};

TEST_P(Vector3SmoothDampTest, ConvergesWithoutOvershoot)
{
    const DampCase& row = GetParam();
    const Vector3 start(1, -2, 0.5f);
    // The fixed direction from start to target; a position beyond the target has a positive dot
    // with it.
    const Vector3 approach = row.target - start;
    Vector3 position = start;
    Vector3 velocity;
    float previousDistance = approach.magnitude();
    for (float elapsed = 0.0f; elapsed < 20.0f; elapsed += row.deltaTime) {
        // Velocity is both input and output. It must live outside the loop, or each step would
        // start from rest.
        position = Vector3::SmoothDamp(position, row.target, velocity, 0.3f, row.maxSpeed, row.deltaTime);
        ASSERT_LE(Vector3::Dot(position - row.target, approach), 1e-4f) << "passed the target: " << position;
        const float distance = Vector3::Distance(position, row.target);
        // The small slack covers rounding once the position has all but settled on the target.
        ASSERT_LE(distance, previousDistance + 1e-6f) << "moved away at " << elapsed << " s";
        // With an infinite limit this holds trivially, so it matters only for the SpeedLimited
        // row.
        ASSERT_LE(velocity.magnitude(), row.maxSpeed * 1.001f);
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, row.target, 1e-3f));
}

// LongSteps takes 0.7 s at a time, more than twice the 0.3 s smoothing time. SpeedLimited covers a
// distance of about 11.9 at no more than 2 per second, so it needs around 6 of the 20 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, Vector3SmoothDampTest,
                         testing::Values(DampCase{"FrameSteps", {10, 5, -3}, Mathf::Infinity, 0.02f},
                                         DampCase{"LongSteps", {10, 5, -3}, Mathf::Infinity, 0.7f},
                                         DampCase{"SpeedLimited", {10, 5, -3}, 2.0f, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vector3Test, SmoothDampWithoutElapsedTimeChangesNothing)
{
    // The position is already on the target while the velocity is not zero. Working out a velocity
    // by dividing by the zero time step would give NaN, so both values must come back unchanged.
    Vector3 velocity(1, 0, 0);
    EXPECT_TRUE(Near(Vector3::SmoothDamp({1, 2, 3}, {1, 2, 3}, velocity, 0.3f, Mathf::Infinity, 0.0f), {1, 2, 3}));
    EXPECT_TRUE(Near(velocity, {1, 0, 0}));
}

}  // namespace
