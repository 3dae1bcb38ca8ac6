/*
 * Builds paths from points placed in the world and checks how a distance along them becomes a
 * position and a heading. MakePath spawns one object per point and hands the path their
 * transforms, so a test can still move a point afterwards. The tests cover a bent path, a length
 * that is kept after its first reading, and paths too short to have a heading.
 */
#include "game/trade/props/VectorPath.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;
using Game::VectorPath;

// A path through world points, each a child object placed there.
class VectorPathTest : public testing::Test {
protected:
    VectorPath& MakePath(const std::vector<Vector3>& at)
    {
        Engine::GameObject& object = engine.CreateObject("Path");
        auto& path = object.AddComponent<VectorPath>();
        for (const Vector3& position : at) {
            Engine::GameObject& point = engine.CreateObject("Point");
            point.transform().SetPosition(position);
            path.points.emplace_back(point.transform());
        }
        return path;
    }

    Engine::TestEngine engine;
};

struct PlaceCase {
    const char* name;
    float distance;
    Vector3 position;
    Vector3 direction;
};

class VectorPathPlaceTest : public VectorPathTest, public testing::WithParamInterface<PlaceCase> {};

// The legs are 3 long along z and 4 long along x, 7 in all. Distance 5 uses up the first leg and
// goes 2 into the second, which gives (2, 0, 3) heading along x. Exactly 3 still belongs to the
// first leg, so the corner keeps the z heading. Distances below 0 or above 7 stop at the nearest
// end and keep that end leg's heading.
TEST_P(VectorPathPlaceTest, FindsThePlaceAndHeadingAlongAnLShapedPath)
{
    VectorPath& path = MakePath({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}});
    EXPECT_FLOAT_EQ(path.totalLength(), 7.0f);
    const VectorPath::Placement placement = path.GetPositionAndDirection(GetParam().distance);
    EXPECT_EQ(placement.position, GetParam().position);
    EXPECT_EQ(placement.direction, GetParam().direction);
    EXPECT_EQ(path.GetPosition(GetParam().distance), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VectorPathPlaceTest,
    testing::Values(PlaceCase{"Start", 0, {0, 0, 0}, {0, 0, 1}}, PlaceCase{"BeforeTheStart", -2, {0, 0, 0}, {0, 0, 1}},
                    PlaceCase{"FirstSegment", 1.5f, {0, 0, 1.5f}, {0, 0, 1}},
                    PlaceCase{"Corner", 3, {0, 0, 3}, {0, 0, 1}}, PlaceCase{"SecondSegment", 5, {2, 0, 3}, {1, 0, 0}},
                    PlaceCase{"End", 7, {4, 0, 3}, {1, 0, 0}}, PlaceCase{"PastTheEnd", 9, {4, 0, 3}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VectorPathTest, TheLengthIsMeasuredOnce)
{
    VectorPath& path = MakePath({{0, 0, 0}, {0, 0, 3}});
    EXPECT_FLOAT_EQ(path.totalLength(), 3.0f);
    // A second measurement would now give 10, so the 3 below shows that the first reading was
    // kept.
    path.points[1]->SetPosition({0, 0, 10});
    EXPECT_FLOAT_EQ(path.totalLength(), 3.0f);
}

// The only leg has length 0, so there is no direction to normalise: the heading must be exactly
// zero while the position is still the point itself.
TEST_F(VectorPathTest, ARepeatedPointHasNoHeading)
{
    VectorPath& path = MakePath({{1, 0, 0}, {1, 0, 0}});
    const VectorPath::Placement placement = path.GetPositionAndDirection(0);
    EXPECT_EQ(placement.position, Vector3(1, 0, 0));
    EXPECT_EQ(placement.direction, Vector3::zero);
}

TEST_F(VectorPathTest, FewerThanTwoPointsGiveTheOnePointOrTheOriginWithoutHeading)
{
    VectorPath& single = MakePath({{2, 1, 5}});
    EXPECT_EQ(single.GetPositionAndDirection(3).position, Vector3(2, 1, 5));
    EXPECT_EQ(single.GetPositionAndDirection(3).direction, Vector3::zero);
    EXPECT_FLOAT_EQ(single.totalLength(), 0.0f);
    VectorPath& empty = MakePath({});
    EXPECT_EQ(empty.GetPositionAndDirection(3).position, Vector3::zero);
    EXPECT_EQ(empty.GetPositionAndDirection(3).direction, Vector3::zero);
}

}  // namespace
