/*
 * Checks which points a rectangle holds, when two rectangles overlap, and how moving an edge or
 * the centre changes the stored values. A Rect is given as x, y, width and height, and a negative
 * size makes an inverse rectangle, which takes part in tests only when the caller passes true. The
 * tables probe values on and just beside the edges, where a wrong comparison would show.
 */
#include "engine/math/Rect.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Rect;
using Engine::Vector2;

struct ContainsCase {
    const char* name;
    Vector2 point;
    bool inside;
};

// A 10 x 5 rectangle from (2, 1) to (12, 6).
class RectContainsTest : public testing::TestWithParam<ContainsCase> {
protected:
    Rect rect{2.0f, 1.0f, 10.0f, 5.0f};
};

// Half-open edges let rectangles sit side by side without both holding a point on the shared edge.
// One table serves both drawings of the rectangle: with inverse allowed, (2, 1) is still inside
// and (12, 6) still outside.
TEST_P(RectContainsTest, IncludesMinEdgesAndExcludesMaxEdges)
{
    EXPECT_EQ(rect.Contains(GetParam().point), GetParam().inside);
    // The same rectangle drawn from its far corner holds nothing, unless inverse rectangles are allowed.
    const Rect inverted = Rect::MinMaxRect(12.0f, 6.0f, 2.0f, 1.0f);
    EXPECT_FALSE(inverted.Contains(GetParam().point));
    EXPECT_EQ(inverted.Contains(GetParam().point, true), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectContainsTest,
    testing::Values(ContainsCase{"MinCorner", {2, 1}, true}, ContainsCase{"Centre", {7, 3.5f}, true},
                    ContainsCase{"JustInsideMax", {11.999f, 5.999f}, true}, ContainsCase{"RightEdge", {12, 3}, false},
                    ContainsCase{"TopEdge", {5, 6}, false}, ContainsCase{"MaxCorner", {12, 6}, false},
                    ContainsCase{"JustLeft", {1.999f, 3}, false}, ContainsCase{"JustBelow", {5, 0.999f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    Rect other;
    bool overlaps;
};

class RectOverlapsTest : public testing::TestWithParam<OverlapCase> {
protected:
    Rect rect{0.0f, 0.0f, 10.0f, 10.0f};
};

// Both call orders are checked because overlap must not depend on which rectangle asks.
// TouchingEdge starts at x = 10, exactly where the fixture ends, so the shared line has no area.
TEST_P(RectOverlapsTest, NeedsASharedArea)
{
    EXPECT_EQ(rect.Overlaps(GetParam().other), GetParam().overlaps);
    EXPECT_EQ(GetParam().other.Overlaps(rect), GetParam().overlaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectOverlapsTest,
                         testing::Values(OverlapCase{"Crossing", {5, 5, 10, 10}, true},
                                         OverlapCase{"Inside", {2, 2, 1, 1}, true},
                                         OverlapCase{"TouchingEdge", {10, 0, 5, 10}, false},
                                         OverlapCase{"TouchingCorner", {-5, -5, 5, 5}, false},
                                         OverlapCase{"Apart", {20, 20, 1, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTest, InverseOverlapOnlyWhenAllowed)
{
    const Rect rect(0, 0, 10, 10);
    const Rect inverted(14, 14, -8, -8);  // covers (6, 6) to (14, 14)
    // The two share the square from (6, 6) to (10, 10), but the stored minimum of 14 lies past the
    // other's maximum.
    EXPECT_FALSE(rect.Overlaps(inverted));
    EXPECT_TRUE(rect.Overlaps(inverted, true));
}

TEST(RectTest, MovingAnEdgeKeepsTheOppositeEdge)
{
    Rect rect(2, 1, 10, 5);
    // The width shrinks from 10 to 8 so that the right edge stays at 12. SetYMax then cuts the
    // height to 2, and SetCenter moves the whole rectangle without resizing it.
    rect.SetXMin(4);
    rect.SetYMax(3);
    EXPECT_EQ(rect, Rect(4, 1, 8, 2));
    rect.SetCenter({0, 0});
    EXPECT_EQ(rect, Rect(-4, -1, 8, 2));
}

}  // namespace
