/*
 * Checks 4x4 matrices: building them from position, rotation and scale, inverting, transposing and
 * multiplying them, element access and the two projections. Vectors are columns, so in a product
 * the right-hand matrix acts first, and elements are stored column by column. The table-driven
 * fixtures build their matrix as a member, and the test bodies compare transformed points with
 * results worked out independently. Singular matrices and degenerate projections have fixed
 * fallback results, which are checked as well.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using Engine::Mathf;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using Engine::MathExpect::Near;

// Reports the first entry that is off along with the whole matrix. The comparison is written as a
// negated <= so that a NaN entry fails.
testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float expected = row == column ? 1.0f : 0.0f;
            if (!(std::fabs(m(row, column) - expected) <= tolerance)) {
                return testing::AssertionFailure()
                       << "entry (" << row << ", " << column << ") is " << m(row, column) << " in\n"
                       << m;
            }
        }
    }
    return testing::AssertionSuccess();
}

struct TrsCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

class Matrix4x4TrsTest : public testing::TestWithParam<TrsCase> {
protected:
    // GetParam can be used in a member initialiser because the framework sets the parameter before
    // it constructs the fixture.
    Matrix4x4 trs = Matrix4x4::TRS(GetParam().position, Quaternion::Euler(GetParam().euler), GetParam().scale);
};

TEST_P(Matrix4x4TrsTest, InverseTimesItselfIsIdentity)
{
    // Both orders are checked, as a wrong inverse could be hidden by looking at one side alone.
    EXPECT_TRUE(NearIdentity(trs.inverse() * trs));
    EXPECT_TRUE(NearIdentity(trs * trs.inverse()));
}

TEST_P(Matrix4x4TrsTest, ScalesThenRotatesThenMoves)
{
    const Vector3 point(0.5f, -2.0f, 3.0f);
    const Quaternion rotation = Quaternion::Euler(GetParam().euler);
    // The expected point is worked out with the quaternion and vectors alone, so it does not
    // depend on any matrix code.
    const Vector3 expected = rotation * Vector3::Scale(point, GetParam().scale) + GetParam().position;
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(point), expected, 1e-4f));
    EXPECT_TRUE(Near(trs.MultiplyPoint(point), expected, 1e-4f));
    // A vector is a direction, so it takes the scale and rotation but not the position.
    EXPECT_TRUE(Near(trs.MultiplyVector(point), expected - GetParam().position, 1e-4f));
    // The scale stands rightmost because it has to act on the point first.
    const Matrix4x4 composed = Matrix4x4::TRS(GetParam().position, Quaternion::identity, Vector3::one) *
                               Matrix4x4::TRS(Vector3::zero, rotation, Vector3::one) *
                               Matrix4x4::TRS(Vector3::zero, Quaternion::identity, GetParam().scale);
    EXPECT_TRUE(Near(composed.MultiplyPoint3x4(point), expected, 1e-4f));
}

// TinyScale has a determinant of 0.01 * 0.02 * 0.05 = 0.00001, so an inverse that took small
// determinants for zero would fail here. MirroredAxis makes the determinant negative.
INSTANTIATE_TEST_SUITE_P(Cases, Matrix4x4TrsTest,
                         testing::Values(TrsCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                         TrsCase{"MoveOnly", {5, -3, 12}, {0, 0, 0}, {1, 1, 1}},
                                         TrsCase{"AllThree", {1, 2, 3}, {30, -60, 125}, {2, 0.5f, 3}},
                                         TrsCase{"MirroredAxis", {-4, 0, 1}, {10, 200, -35}, {-1, 1, 1}},
                                         TrsCase{"TinyScale", {2, 1, -0.5f}, {89, 0, 0}, {0.01f, 0.02f, 0.05f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix4x4Test, InverseOfAProjectionAndOfASingularMatrix)
{
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    EXPECT_TRUE(NearIdentity(projection.inverse() * projection, 1e-4f));
    // A zero scale on y squashes space into a plane, which cannot be undone, and the inverse
    // reports this by returning the zero matrix.
    const Matrix4x4 flattened = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1});
    EXPECT_EQ(flattened.determinant(), 0.0f);
    EXPECT_TRUE(flattened.inverse() == Matrix4x4::zero);
}

TEST(Matrix4x4Test, DeterminantCarriesScaleAndMirroring)
{
    // Rotation and position leave the determinant alone, so it is the product of the scales, 2 * 3
    // * 4 = 24. Mirroring one axis flips its sign.
    EXPECT_NEAR(Matrix4x4::TRS({7, 8, 9}, Quaternion::Euler(40, 50, 60), {2, 3, 4}).determinant(), 24.0f, 1e-3f);
    EXPECT_NEAR(Matrix4x4::TRS({7, 8, 9}, Quaternion::Euler(40, 50, 60), {-2, 3, 4}).determinant(), -24.0f, 1e-3f);
}

TEST(Matrix4x4Test, RotationInverseIsItsTranspose)
{
    const Matrix4x4 rotation = Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(15, 75, -40), Vector3::one);
    EXPECT_TRUE(rotation.transpose() == rotation.inverse());
    EXPECT_EQ(rotation.transpose()(0, 2), rotation(2, 0));
}

TEST(Matrix4x4Test, StorageIsColumnMajor)
{
    Matrix4x4 m = Matrix4x4::zero;
    m.SetColumn(1, {1, 2, 3, 4});
    // The flat index is row + 4 * column, so column 1 fills 4 to 7, and index 12 below is row 0 of
    // column 3.
    EXPECT_EQ(m[4], 1.0f);  // m01
    EXPECT_EQ(m[7], 4.0f);  // m31
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_EQ(m.m21, 3.0f);
    EXPECT_TRUE(m.GetRow(3) == Vector4(0, 4, 0, 0));
    m[12] = 9.0f;
    EXPECT_EQ(m.m03, 9.0f);
    EXPECT_THROW(m[16], std::out_of_range);
    EXPECT_THROW(m(0, 4), std::out_of_range);
    EXPECT_THROW(m(-1, 0), std::out_of_range);
    EXPECT_THROW((void)m.GetColumn(4), std::out_of_range);
}

// A point in view space, where the camera looks along negative z, and the place it should land in
// the clip cube, whose depth runs from -1 at the near plane to 1 at the far plane.
struct ProjectionCase {
    const char* name;
    Vector3 viewPoint;
    Vector3 clipPoint;
};

// A camera with a 90 degree vertical view, twice as wide as high, from 1 to 3 units: at distance d the view
// reaches d up and 2d to the side.
class Matrix4x4PerspectiveTest : public testing::TestWithParam<ProjectionCase> {
protected:
    Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 3.0f);
};

TEST_P(Matrix4x4PerspectiveTest, MapsTheFrustumOntoTheClipCube)
{
    // MultiplyPoint divides by w, which is what makes distant points shrink towards the centre.
    EXPECT_TRUE(Near(projection.MultiplyPoint(GetParam().viewPoint), GetParam().clipPoint, 1e-5f));
}

// With these planes the depth at distance d is 2 - 3 / d: -1 at 1, 0 at 1.5 and 1 at 3. BeyondFar
// gives 2 - 0.5 = 1.5, so points outside the frustum are not clamped.
INSTANTIATE_TEST_SUITE_P(Cases, Matrix4x4PerspectiveTest,
                         testing::Values(ProjectionCase{"NearCentre", {0, 0, -1}, {0, 0, -1}},
                                         ProjectionCase{"FarCentre", {0, 0, -3}, {0, 0, 1}},
                                         ProjectionCase{"NearTopRight", {2, 1, -1}, {1, 1, -1}},
                                         ProjectionCase{"FarBottomLeft", {-6, -3, -3}, {-1, -1, 1}},
                                         // Depth is not linear: the harmonic mean of near and far maps to 0.
                                         ProjectionCase{"MidDepth", {1.5f, 0, -1.5f}, {0.5f, 0, 0}},
                                         ProjectionCase{"BeyondFar", {0, 0, -6}, {0, 0, 1.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Matrix4x4OrthoTest : public testing::TestWithParam<ProjectionCase> {
protected:
    // The box runs from -4 to 6 across, 0 to 5 up and 0.5 to 10.5 in depth, so it is not centred
    // on the view axis and the offsets get tested too.
    Matrix4x4 projection = Matrix4x4::Ortho(-4.0f, 6.0f, 0.0f, 5.0f, 0.5f, 10.5f);
};

TEST_P(Matrix4x4OrthoTest, MapsTheBoxOntoTheClipCube)
{
    EXPECT_TRUE(Near(projection.MultiplyPoint(GetParam().viewPoint), GetParam().clipPoint, 1e-5f));
}

// Without perspective the mapping is linear: x = -1.5 is a quarter of the way from -4 to 6 and
// lands at -0.5, and the middle depth 5.5 lands at 0.
INSTANTIATE_TEST_SUITE_P(Cases, Matrix4x4OrthoTest,
                         testing::Values(ProjectionCase{"NearBottomLeft", {-4, 0, -0.5f}, {-1, -1, -1}},
                                         ProjectionCase{"FarTopRight", {6, 5, -10.5f}, {1, 1, 1}},
                                         ProjectionCase{"Centre", {1, 2.5f, -5.5f}, {0, 0, 0}},
                                         ProjectionCase{"QuarterWidth", {-1.5f, 0, -0.5f}, {-0.5f, -1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix4x4Test, DegenerateProjectionsGiveTheIdentity)
{
    // Equal planes, a zero aspect, a zero angle or a box without width would each lead to a
    // division by zero, so the identity is returned instead.
    EXPECT_TRUE(Matrix4x4::Perspective(60.0f, 1.0f, 2.0f, 2.0f) == Matrix4x4::identity);
    EXPECT_TRUE(Matrix4x4::Perspective(60.0f, 0.0f, 0.1f, 10.0f) == Matrix4x4::identity);
    EXPECT_TRUE(Matrix4x4::Perspective(0.0f, 1.0f, 0.1f, 10.0f) == Matrix4x4::identity);
    EXPECT_TRUE(Matrix4x4::Ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.1f, 10.0f) == Matrix4x4::identity);
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst)
{
    const Matrix4x4 move = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity, Vector3::one);
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(0, 90, 0), Vector3::one);
    // The turn takes forward to (1, 0, 0) and the move then adds 10. In the other order the point
    // is first moved to (10, 0, 1), and the turn swings that to (1, 0, -10).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint3x4(Vector3::forward), {11, 0, 0}));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint3x4(Vector3::forward), {1, 0, -10}));
    const Vector4 moved = move * Vector4(1, 2, 3, 1);
    EXPECT_TRUE(moved == Vector4(11, 2, 3, 1));
    EXPECT_TRUE(move * Vector4(1, 2, 3, 0) == Vector4(1, 2, 3, 0));  // directions do not move
}

}  // namespace
