/*
 * Checks rotations mostly by what they do to vectors and by comparing whole rotations, since
 * different Euler angles can describe the same turn. Tables cover Euler angles, look directions,
 * turns between two vectors and equality, while single tests cover composition, inverse,
 * interpolation and axis-angle. Many expected values are themselves built with Quaternion::Euler,
 * so the turn table, which checks Euler against plain vectors, is the base the others rest on. If
 * that table fails, look there first.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::MathExpect::Near;
using Engine::MathExpect::SameRotation;

struct TurnCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 output;
};

class QuaternionEulerTurnTest : public testing::TestWithParam<TurnCase> {};

// PitchBeforeYaw shows how a row settles the order: pitch takes forward to down, and yaw then
// leaves down alone. With yaw first, forward would go to right, which pitch leaves alone, and the
// row would fail.
TEST_P(QuaternionEulerTurnTest, TurnsTheWayTheEngineDoes)
{
    EXPECT_TRUE(Near(Quaternion::Euler(GetParam().euler) * GetParam().input, GetParam().output));
}

// The two-axis rows tell the Z-X-Y order from the others: any other order moves the vector elsewhere.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEulerTurnTest,
                         testing::Values(TurnCase{"YawForwardToRight", {0, 90, 0}, Vector3::forward, Vector3::right},
                                         TurnCase{"NegativeYawToLeft", {0, -90, 0}, Vector3::forward, Vector3::left},
                                         TurnCase{"HalfYawToBack", {0, 180, 0}, Vector3::forward, Vector3::back},
                                         TurnCase{"PitchForwardToDown", {90, 0, 0}, Vector3::forward, Vector3::down},
                                         TurnCase{"RollUpToLeft", {0, 0, 90}, Vector3::up, Vector3::left},
                                         TurnCase{"PitchBeforeYaw", {90, 90, 0}, Vector3::forward, Vector3::down},
                                         TurnCase{"RollBeforeYaw", {0, 90, 90}, Vector3::up, Vector3::forward},
                                         TurnCase{"RollBeforePitch", {90, 0, 90}, Vector3::up, Vector3::left}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundTripCase {
    const char* name;
    Vector3 euler;
    Vector3 expected;  // the engine's reading of the same rotation, each angle in [0, 360)
};

class QuaternionEulerRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(QuaternionEulerRoundTripTest, ReadsBackTheSameRotation)
{
    const Quaternion rotation = Quaternion::Euler(GetParam().euler);
    const Vector3 angles = rotation.eulerAngles();
    // The range needs its own check because DeltaAngle below sees no difference between 360 and 0.
    // A tiny negative angle is the risk: -0.00001 + 360 rounds to exactly 360 in float, which is
    // outside the range.
    for (float angle : {angles.x, angles.y, angles.z}) {
        ASSERT_TRUE(angle >= 0.0f && angle < 360.0f) << angles;
    }
    // Adding 360 to one angle negates the quaternion, so the angles read back may rebuild it with
    // the opposite sign. NegativesWrap does this on all three axes.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), rotation)) << "read back as " << angles;
    // Compare angles the short way round: 359.9995 and 0 are the same reading.
    EXPECT_NEAR(Mathf::DeltaAngle(angles.x, GetParam().expected.x), 0.0f, 0.02f) << angles;
    EXPECT_NEAR(Mathf::DeltaAngle(angles.y, GetParam().expected.y), 0.0f, 0.02f) << angles;
    EXPECT_NEAR(Mathf::DeltaAngle(angles.z, GetParam().expected.z), 0.0f, 0.02f) << angles;
}

// A pitch of 100 reads back as 80 with yaw and roll both turned by 180, because the pitch read
// back stays within 90 of level. At pitch 90 the roll is subtracted from the yaw, 30 - 20 = 10; at
// -90 it is added, 45 + 10 = 55. Roll then reads 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuaternionEulerRoundTripTest,
    testing::Values(RoundTripCase{"Identity", {0, 0, 0}, {0, 0, 0}},
                    RoundTripCase{"AllThree", {10, 20, 30}, {10, 20, 30}},
                    RoundTripCase{"NegativesWrap", {-45, -170, -100}, {315, 190, 260}},
                    RoundTripCase{"PitchOverNinetyFlips", {100, 0, 0}, {80, 180, 180}},
                    RoundTripCase{"TinyNegativeYaw", {0, -0.0001f, 0}, {0, 359.9999f, 0}},
                    RoundTripCase{"NearPole", {89.5f, 40, 10}, {89.5f, 40, 10}},
                    // At the poles yaw and roll share an axis: the engine gives the whole turn to yaw.
                    RoundTripCase{"PoleDown", {90, 30, 0}, {90, 30, 0}},
                    RoundTripCase{"PoleDownWithRoll", {90, 30, 20}, {90, 10, 0}},
                    RoundTripCase{"PoleUpWithRoll", {-90, 45, 10}, {270, 55, 0}},
                    RoundTripCase{"PoleAsWrapped", {270, 10, 0}, {270, 10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionTest, EulerRoundTripsAcrossTheWholeSphere)
{
    // Steps of 45 hit both poles exactly, the extra pitches sit just off them, where roll and yaw are read from
    // tiny matrix entries; the odd yaw and roll steps keep the rows off any symmetry.
    std::vector<float> pitches = {89.99f, 89.9999f, 90.0001f, -89.999f};
    // Multiples of 45 are exact in float, so the sum lands on -90 and 90 without drift and the
    // last pass at 180 is included.
    for (float x = -180.0f; x <= 180.0f; x += 45.0f)
        pitches.push_back(x);
    // 13 pitches, 10 yaws and 9 rolls make 1170 rotations. The ASSERT ends the test at the first
    // bad one, so a broken formula does not flood the log.
    for (float x : pitches) {
        for (float y = -170.0f; y <= 190.0f; y += 37.0f) {
            for (float z = -160.0f; z <= 200.0f; z += 41.0f) {
                const Quaternion rotation = Quaternion::Euler(x, y, z);
                const Vector3 angles = rotation.eulerAngles();
                ASSERT_TRUE(SameRotation(Quaternion::Euler(angles), rotation))
                    << "(" << x << ", " << y << ", " << z << ") read back as " << angles;
            }
        }
    }
}

struct LookCase {
    const char* name;
    Vector3 forward;
    Vector3 up;
    Quaternion expected;
};

class QuaternionLookRotationTest : public testing::TestWithParam<LookCase> {};

TEST_P(QuaternionLookRotationTest, TurnsForwardOntoTheDirection)
{
    const Quaternion look = Quaternion::LookRotation(GetParam().forward, GetParam().up);
    EXPECT_TRUE(SameRotation(look, GetParam().expected));
    // A zero forward has no direction to compare with: the expected identity leaves
    // Vector3::forward where it is, while the normalized zero vector stays zero.
    if (GetParam().forward.sqrMagnitude() > 0.0f) {
        EXPECT_TRUE(Near(look * Vector3::forward, GetParam().forward.normalized()));
    }
}

// DownAndRight pitches 45 down and then yaws 90 to reach (1, -1, 0). In UpIsNotPerpendicular only
// the part of up at right angles to forward counts, so (0, 1, -1) acts as (0, 1, 0). ParallelToUp
// leaves no such part, and the row pins the pure pitch as the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuaternionLookRotationTest,
    testing::Values(LookCase{"Forward", Vector3::forward, Vector3::up, Quaternion::identity},
                    LookCase{"Right", {5, 0, 0}, Vector3::up, Quaternion::Euler(0, 90, 0)},
                    LookCase{"Back", Vector3::back, Vector3::up, Quaternion::Euler(0, 180, 0)},
                    LookCase{"DownAndRight", {1, -1, 0}, Vector3::up, Quaternion::Euler(45, 90, 0)},
                    LookCase{"RolledByUp", Vector3::forward, Vector3::right, Quaternion::Euler(0, 0, -90)},
                    LookCase{"UpIsNotPerpendicular", Vector3::forward, {0, 1, -1}, Quaternion::identity},
                    LookCase{"ParallelToUp", Vector3::up, Vector3::up, Quaternion::Euler(-90, 0, 0)},
                    LookCase{"Zero", Vector3::zero, Vector3::up, Quaternion::identity}),
    [](const auto& info) { return std::string(info.param.name); });

struct FromToCase {
    const char* name;
    Vector3 from;
    Vector3 to;
};

class QuaternionFromToTest : public testing::TestWithParam<FromToCase> {};

TEST_P(QuaternionFromToTest, TurnsFromOntoTo)
{
    const Quaternion turn = Quaternion::FromToRotation(GetParam().from, GetParam().to);
    // Nearly opposite unit vectors lose digits in a + b, so allow 1e-4 rather than the usual 1e-5.
    EXPECT_TRUE(Near(turn * GetParam().from.normalized(), GetParam().to.normalized(), 1e-4f));
    // The check above would also pass for a turn with extra spin about the target direction.
    // Requiring the angle between the two vectors leaves only the shortest turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, turn), Vector3::Angle(GetParam().from, GetParam().to), 0.05f);
}

// Opposite vectors have a zero cross product, so the turn axis must come from somewhere else.
// Three directions are tried because one fixed fallback axis would be parallel to some input. The
// test accepts any perpendicular axis, as it checks only the end direction and the 180 degrees.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionFromToTest,
                         testing::Values(FromToCase{"QuarterTurn", Vector3::forward, Vector3::right},
                                         FromToCase{"NotUnitLength", {0, 0, 3}, {0, 7, 0}},
                                         FromToCase{"Same", {1, 2, 3}, {2, 4, 6}},
                                         FromToCase{"OppositeAlongX", Vector3::right, Vector3::left},
                                         FromToCase{"OppositeAlongY", Vector3::up, {0, -2, 0}},
                                         FromToCase{"OppositeSkew", {1, 2, 3}, {-1, -2, -3}},
                                         FromToCase{"NearlyOpposite", {0, 1, 0}, {0.001f, -1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionTest, DegenerateInputsGiveTheIdentity)
{
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.0f, Vector3::zero), Quaternion::identity));
    // A zero quaternion has squared length 0, so dividing by it would give NaN; the identity is
    // required instead.
    EXPECT_TRUE(SameRotation(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity));
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst)
{
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward)));
    // Pitch first sends forward to down, which yaw cannot move. In the next line yaw goes first
    // and sends forward to right, which pitch cannot move, so the two orders are easy to tell
    // apart.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
}

TEST(QuaternionTest, InverseUndoesTheRotation)
{
    const Quaternion rotation = Quaternion::Euler(30, -70, 110);
    const Vector3 point(1, 2, 3);
    // The inverse is checked on both sides of the product, here through a point and below as a
    // whole rotation.
    EXPECT_TRUE(Near(Quaternion::Inverse(rotation) * (rotation * point), point));
    EXPECT_TRUE(SameRotation(rotation * Quaternion::Inverse(rotation), Quaternion::identity));
    // A quaternion that drifted from unit length still inverts as a rotation.
    const Quaternion scaled(rotation.x * 2, rotation.y * 2, rotation.z * 2, rotation.w * 2);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(scaled), Quaternion::Inverse(rotation)));
}

struct EqualityCase {
    const char* name;
    float degrees;
    bool equal;
};

class QuaternionEqualityTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(QuaternionEqualityTest, EqualWhenTheDotIsWithinAMillionth)
{
    // A dot product of 1 - 1e-6 is a turn of about 0.162 degrees.
    EXPECT_EQ(Quaternion::Euler(0, GetParam().degrees, 0) == Quaternion::identity, GetParam().equal);
}

// The dot with the identity is the cosine of half the turn. For 0.1 degrees it is about 1 -
// 3.8e-7, inside the limit; for 0.25 it is about 1 - 2.4e-6, outside. A full turn gives -1, so ==
// tells a quaternion from its negation even though both rotate alike.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEqualityTest,
                         testing::Values(EqualityCase{"Same", 0.0f, true}, EqualityCase{"TenthDegree", 0.1f, true},
                                         EqualityCase{"QuarterDegree", 0.25f, false},
                                         EqualityCase{"FullTurnIsNegated", 360.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuaternionTest, AngleTreatsNegatedQuaternionsAsTheSame)
{
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, rotation), 90.0f, 1e-3f);
    // Exactly 0 is expected, not a small number. Without a cut-off near 1, a dot that rounds one
    // float step low would read as about 0.04 degrees.
    EXPECT_EQ(Quaternion::Angle(rotation, {-rotation.x, -rotation.y, -rotation.z, -rotation.w}), 0.0f);
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.1f, 0)), 0.0f);  // equal by dot
}

TEST(QuaternionTest, SlerpAndLerpTakeTheShorterArc)
{
    const Quaternion start = Quaternion::identity;
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    const Quaternion negatedEnd(-end.x, -end.y, -end.z, -end.w);
    const Quaternion half = Quaternion::Euler(0, 45, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, negatedEnd, 0.5f), half));
    // Halfway cannot tell Slerp from a normalized Lerp, as both give 45 degrees by symmetry. At a
    // third, the normalized Lerp would give about 29.3 instead of 30.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, 1.0f / 3.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, end, 2.0f), end));  // t is clamped
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(start, end, 2.0f), Quaternion::Euler(0, 180, 0)));
    const Quaternion lerped = Quaternion::Lerp(start, negatedEnd, 0.5f);
    EXPECT_TRUE(SameRotation(lerped, half));
    // The plain average of these two quaternions has a squared length of about 0.85, so Lerp must
    // bring its result back to unit length.
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
}

TEST(QuaternionTest, RotateTowardsLimitsTheStep)
{
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 10.0f), Quaternion::Euler(0, 10, 0)));
    // The step is larger than the 90 degrees left, so it must stop at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 500.0f), target));
}

TEST(QuaternionTest, AngleAxisRoundTrip)
{
    // The axis is deliberately not unit length: the 120 degrees must not change with it, and the
    // axis read back is the normalized one.
    const Quaternion rotation = Quaternion::AngleAxis(120.0f, {0, 2, 2});
    float angle = 0.0f;
    Vector3 axis;
    rotation.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(0, 1, 1).normalized()));
    // The identity turns about no particular axis, so only the axis length is checked. Callers can
    // still rely on getting a unit vector.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_NEAR(axis.sqrMagnitude(), 1.0f, 1e-6f);
}

}  // namespace
