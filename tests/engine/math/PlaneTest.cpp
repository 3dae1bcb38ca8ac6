/*
 * Checks how a plane is built, how points are measured against it and how rays meet it. The
 * fixtures build the same floor at height 2 from a normal and a point, once in each argument
 * order, so the expected numbers can be worked out from heights alone. Ray cases come from a
 * table, and their failures carry the row's name.
 */
#include "engine/math/Plane.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Plane;
using Engine::Ray;
using Engine::Vector3;
using Engine::MathExpect::Near;

// The floor at height 2, facing up.
class PlaneTest : public testing::Test {
protected:
    Plane floor{Vector3(0, 5, 0), Vector3(3, 2, -7)};
};

TEST_F(PlaneTest, SidesAndDistancesFollowTheNormal)
{
    // The normal (0, 5, 0) is scaled to unit length, and distance is minus the dot of that normal
    // with the point: -(1 * 2) = -2. A point's signed distance is then its dot with the normal
    // plus -2, so height 5 gives 3.
    EXPECT_TRUE(Near(floor.normal, Vector3::up));
    EXPECT_FLOAT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({10, 5, 10}), 3.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, -1, 0}), -3.0f);
    EXPECT_TRUE(floor.GetSide({0, 2.01f, 0}));
    EXPECT_FALSE(floor.GetSide({0, 2, 0}));  // on the plane
    EXPECT_TRUE(Near(floor.ClosestPointOnPlane({4, 9, 4}), {4, 2, 4}));
}

TEST_F(PlaneTest, ThreePointsWindTheNormal)
{
    // The normal follows (b - a) x (c - a): (0, 0, 1) x (1, 0, 0) = (0, 1, 0). Swapping the last
    // two points negates it.
    const Plane fromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_TRUE(Near(fromPoints.normal, Vector3::up));
    EXPECT_FLOAT_EQ(fromPoints.distance, -2.0f);
    const Plane reversed({0, 2, 0}, {1, 2, 0}, {0, 2, 1});
    EXPECT_TRUE(Near(reversed.normal, Vector3::down));
}

struct RaycastCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float enter;
};

class PlaneRaycastTest : public testing::TestWithParam<RaycastCase> {
protected:
    Plane floor{Vector3::up, Vector3(0, 2, 0)};
};

TEST_P(PlaneRaycastTest, ReportsTheDistanceEvenBehind)
{
    // The start value matches no row, so a miss must still write enter to pass.
    float enter = 99.0f;
    EXPECT_EQ(floor.Raycast(Ray(GetParam().origin, GetParam().direction), enter), GetParam().hit);
    EXPECT_NEAR(enter, GetParam().enter, 1e-5f);
}

// Distances are in world units along the ray whatever the length of direction: StraightDown falls
// from 7 to 2 and expects 5, not 5 / 3. Slanted drops 3 at 45 degrees, so 3 * sqrt(2).
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRaycastTest,
                         testing::Values(RaycastCase{"StraightDown", {1, 7, 1}, {0, -3, 0}, true, 5.0f},
                                         RaycastCase{"Slanted", {0, 5, 0}, {1, -1, 0}, true, 4.2426405f},
                                         RaycastCase{"FromBelow", {0, -1, 0}, {0, 1, 0}, true, 3.0f},
                                         RaycastCase{"Behind", {0, 7, 0}, {0, 1, 0}, false, -5.0f},
                                         RaycastCase{"Parallel", {0, 7, 0}, {1, 0, 0}, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
