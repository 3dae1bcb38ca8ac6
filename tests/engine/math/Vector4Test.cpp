/*
 * Pins down the tolerance of Vector4 equality, normalising and projecting with w included, and the
 * range check on indexing.
 */
#include "engine/math/Vector4.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Engine::Vector3;
using Engine::Vector4;

TEST(Vector4Test, EqualityCountsTheFourthComponent)
{
    // A gap of 9e-6 in w still counts as equal, while 2e-5 does not.
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000009f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.00002f));
    EXPECT_FALSE(Vector4(Vector3(1, 2, 3), 1.0f) == Vector4(1, 2, 3));  // a point is not a direction
}

TEST(Vector4Test, NormalizeAndProjectUseAllFourComponents)
{
    EXPECT_TRUE(Engine::MathExpect::ComponentsNear(
        {Vector4(1, 1, 1, 1).normalized().x, Vector4(1, 1, 1, 1).normalized().w}, {0.5f, 0.5f}, 1e-6f));
    // A vector this short has no usable direction, so the result is exactly zero rather than a
    // scaled-up one.
    EXPECT_EQ(Vector4(0, 0, 0, 5e-6f).normalized().sqrMagnitude(), 0.0f);
    // The dot product is 4*2 = 8 and the target's squared length is 4, so the target is scaled by
    // 2.
    EXPECT_TRUE(Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}) == Vector4(0, 0, 0, 4));
    EXPECT_TRUE(Vector4::Project({1, 2, 3, 4}, Vector4::zero) == Vector4::zero);
}

TEST(Vector4Test, IndexIsBoundsChecked)
{
    Vector4 v;
    v[3] = 2.0f;
    EXPECT_EQ(v.w, 2.0f);
    EXPECT_THROW(v[4], std::out_of_range);
}

}  // namespace
