/*
 * Checks an axis-aligned box, built from a centre and a full size, against hand-worked results.
 * The fixture gives each test a fresh copy of the box, so growing it in one test cannot affect
 * another. Ray intersection is driven by a table instead: a row supplies a ray, whether it hits
 * and the entry distance, and one test body checks both overloads against it.
 */
#include "engine/math/Bounds.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Bounds;
using Engine::Ray;
using Engine::Vector3;
using Engine::MathExpect::Near;

// A box from (-1, 0, -2) to (3, 2, 2).
class BoundsTest : public testing::Test {
protected:
    Bounds box{{1, 1, 0}, {4, 2, 4}};
};

TEST_F(BoundsTest, ContainsIncludesTheFaces)
{
    EXPECT_TRUE(box.Contains({-1, 0, -2}));
    EXPECT_TRUE(box.Contains({3, 2, 2}));
    EXPECT_TRUE(box.Contains({1, 1, 0}));
    EXPECT_FALSE(box.Contains({3.001f, 1, 0}));
    EXPECT_FALSE(box.Contains({1, -0.001f, 0}));
}

TEST_F(BoundsTest, EncapsulateGrowsJustEnough)
{
    box.Encapsulate(Vector3(5, -1, 0));
    EXPECT_TRUE(Near(box.min(), {-1, -1, -2}));
    EXPECT_TRUE(Near(box.max(), {5, 2, 2}));
    box.Encapsulate(Vector3(0, 0, 0));  // already inside: no change
    EXPECT_TRUE(Near(box.max(), {5, 2, 2}));
    // This box spans z from 9 to 11 and lies within the current x and y range, so only the upper z
    // may move.
    box.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
    EXPECT_TRUE(Near(box.max(), {5, 2, 11}));
    EXPECT_TRUE(Near(box.min(), {-1, -1, -2}));
}

TEST_F(BoundsTest, IntersectsCountsTouchingFaces)
{
    EXPECT_TRUE(box.Intersects(Bounds({4, 1, 0}, {2, 2, 2})));  // touches at x = 3
    EXPECT_TRUE(box.Intersects(Bounds({1, 1, 0}, {0.5f, 0.5f, 0.5f})));
    // Half of the size 2 puts the near face at x = 3.01, a gap of 0.01 from the box's face at 3.
    EXPECT_FALSE(box.Intersects(Bounds({4.01f, 1, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({1, 1, 5}, {2, 2, 2})));
}

TEST_F(BoundsTest, ClosestPointAndSqrDistance)
{
    EXPECT_TRUE(Near(box.ClosestPoint({6, 1, 6}), {3, 1, 2}));
    // The offsets from the closest point are 3, 0 and 4, so the squared distance is 25 and no root
    // is taken.
    EXPECT_FLOAT_EQ(box.SqrDistance({6, 1, 6}), 9.0f + 16.0f);
    EXPECT_TRUE(Near(box.ClosestPoint({0, 1, 1}), {0, 1, 1}));
    EXPECT_EQ(box.SqrDistance({0, 1, 1}), 0.0f);
}

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    float distance;
};

class BoundsRayTest : public testing::TestWithParam<RayCase> {
protected:
    Bounds box{{1, 1, 0}, {4, 2, 4}};
};

TEST_P(BoundsRayTest, FindsTheEntryDistance)
{
    // No row expects a negative distance, so -1 surviving a miss proves that the output was not
    // written.
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(GetParam().origin, GetParam().direction), distance), GetParam().hit);
    EXPECT_EQ(box.IntersectRay(Ray(GetParam().origin, GetParam().direction)), GetParam().hit);
    if (GetParam().hit) {
        EXPECT_NEAR(distance, GetParam().distance, 1e-5f);
    } else {
        EXPECT_EQ(distance, -1.0f);  // left alone on a miss
    }
}

// In Diagonal the ray enters at (-1, 0, 0), which is sqrt(2) units from its origin. The expected
// distance is in world units, not in multiples of the unnormalised direction (1, 1, 0), which
// would give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsRayTest,
    testing::Values(RayCase{"HeadOn", {-6, 1, 0}, {1, 0, 0}, true, 5.0f},
                    RayCase{"Diagonal", {-2, -1, 0}, {1, 1, 0}, true, 1.4142135f},
                    RayCase{"Behind", {-6, 1, 0}, {-1, 0, 0}, false, 0.0f},
                    RayCase{"Misses", {-6, 5, 0}, {1, 0, 0}, false, 0.0f},
                    RayCase{"FromInside", {1, 1, 0}, {0, 0, 1}, true, 0.0f},
                    // Parallel to a slab while lying on its face: a naive 0 * infinity gives NaN and misses.
                    RayCase{"AlongAFace", {-6, 2, 0}, {1, 0, 0}, true, 5.0f},
                    RayCase{"ParallelOutside", {-6, 2.5f, 0}, {1, 0, 0}, false, 0.0f},
                    RayCase{"ZeroDirection", {-6, 1, 0}, {0, 0, 0}, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
