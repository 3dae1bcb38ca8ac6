/*
 * Places canvas elements over world targets and checks where they end up: held inside the canvas
 * edges, left unclamped, or moved away because a nearer element covers them. AddElement makes a
 * target, an element under the shared canvas and the child that gives the element its size on
 * screen; a test then adjusts the element, steps the engine and reads the anchored position. The
 * elements share one static list, which the last test follows through creation and destruction.
 */
#include "game/trade/props/WorldSpaceUI.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::WorldSpaceUI;

// A camera at the origin looking along z, a canvas of 1000 x 2000, and elements 200 x 100 (their first child is
// what keeps them on screen) that follow targets in front of the camera.
class WorldSpaceUITest : public testing::Test {
protected:
    // The references are filled in after the component is added but before any frame is stepped,
    // so a test can still change offsets and flags on the returned element before it first follows
    // its target.
    WorldSpaceUI& AddElement(const std::string& name, const Vector3& targetAt)
    {
        Engine::GameObject& targetObject = engine.CreateObject(name + "Target");
        targetObject.transform().SetPosition(targetAt);
        Engine::GameObject& object = engine.CreateObject(name);
        Engine::RectTransform::Require(object).SetParent(&canvas, false);
        object.transform().AsRectTransform()->SetSizeDelta({200, 100});
        Engine::GameObject& bubble = engine.CreateObject(name + "Bubble");
        Engine::RectTransform::Require(bubble).SetParent(&object.transform(), false);
        bubble.transform().AsRectTransform()->SetSizeDelta({200, 100});
        auto& element = object.AddComponent<WorldSpaceUI>();
        element.camera = camera;
        element.canvas = canvas;
        element.target = targetObject.transform();
        return element;
    }

    [[nodiscard]] static Vector2 Anchored(const WorldSpaceUI& element)
    {
        return element.transform().AsRectTransform()->anchoredPosition();
    }

    Engine::TestEngine engine;
    // This member and the canvas below are created through the engine in their initialisers, so
    // the engine has to be declared before them.
    Engine::Camera& camera = engine.CreateObject("Camera").AddComponent<Engine::Camera>();
    Engine::RectTransform& canvas = [this]() -> Engine::RectTransform& {
        Engine::RectTransform& rect = Engine::RectTransform::Require(engine.CreateObject("Canvas"));
        rect.SetSizeDelta({1000, 2000});
        return rect;
    }();
};

struct ClampCase {
    const char* name;
    Vector2 offset;  // on the canvas, from the target's point at its centre
    Vector2 kept;
};

class WorldSpaceUIClampTest : public WorldSpaceUITest, public testing::WithParamInterface<ClampCase> {};

// The target lies on the camera's axis, so it projects to the canvas centre and the offset alone
// decides the place. The furthest allowed centre is half the canvas less half the element less the
// padding: 500 - 100 - 40 = 360 across and 1000 - 50 - 40 = 910 up or down. So 350 stays and 400
// becomes 360.
TEST_P(WorldSpaceUIClampTest, StaysThePaddingInsideTheEdges)
{
    WorldSpaceUI& element = AddElement("Need", {0, 0, 5});
    element.offset2D = GetParam().offset;
    engine.StepFrames(2);
    EXPECT_EQ(Anchored(element), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldSpaceUIClampTest,  // W 1000, w 200, p 40; H 2000, h 100
                         testing::Values(ClampCase{"Inside", {350, 0}, {350, 0}},
                                         ClampCase{"PastTheRight", {400, 0}, {360, 0}},
                                         ClampCase{"PastTheLeft", {-400, 0}, {-360, 0}},
                                         ClampCase{"PastTheTop", {0, 990}, {0, 910}},
                                         ClampCase{"PastTheBottom", {0, -990}, {0, -910}},
                                         ClampCase{"PastACorner", {600, -1200}, {360, -910}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldSpaceUITest, AWideElementCrossingBothEdgesKeepsTheLeftRule)
{
    WorldSpaceUI& element = AddElement("Banner", {0, 0, 5});
    // With a width of 1000 the two rules contradict each other: the left edge asks for a centre at
    // 40 and the right edge for -40. The expected 40 shows that the left one wins.
    element.transform().GetChild(0)->AsRectTransform()->SetSizeDelta({1000, 100});
    engine.StepFrames(2);
    EXPECT_EQ(Anchored(element).x, 40 + 500 - 500);
}

TEST_F(WorldSpaceUITest, FollowsTheTargetsViewportPointWithoutClamping)
{
    WorldSpaceUI& element = AddElement("Need", {1, 0.5f, 5});
    element.keepOnScreen = false;
    element.offset3D = {0, 0.5f, 0};
    engine.StepFrames(2);
    // The 3D offset is added in world space before the projection, so the target at (1, 0.5, 5) is
    // seen at (1, 1, 5). Viewport coordinates run from 0 to 1 and anchored ones start at the
    // centre, hence half the canvas size is taken off: 0.5 would give 0.
    const Vector3 viewport = camera.WorldToViewportPoint({1, 1, 5});
    EXPECT_FLOAT_EQ(Anchored(element).x, viewport.x * 1000 - 500);
    EXPECT_FLOAT_EQ(Anchored(element).y, viewport.y * 2000 - 1000);
}

TEST_F(WorldSpaceUITest, OfTwoOverlappingElementsTheFartherOneMovesOffScreen)
{
    // Both targets are on the camera's axis, so the elements cover each other fully and only the
    // depth, 5 against 8, decides which one gives way.
    WorldSpaceUI& near = AddElement("Near", {0, 0, 5});
    WorldSpaceUI& far = AddElement("Far", {0, 0, 8});
    engine.StepFrames(2);
    EXPECT_EQ(Anchored(near), Vector2(0, 0));
    EXPECT_EQ(Anchored(far), Vector2(WorldSpaceUI::kOffScreen, WorldSpaceUI::kOffScreen));
}

TEST_F(WorldSpaceUITest, ElementsApartOrNotHidingStayWhereTheyAre)
{
    WorldSpaceUI& left = AddElement("Left", {0, 0, 5});
    WorldSpaceUI& right = AddElement("Right", {0, 0, 8});
    // The elements are 200 wide, so one spans -100 to 100 and the other 200 to 400: they do not
    // touch. Further down the offset returns to 0 and they overlap, but the farther one has hiding
    // switched off and stays.
    right.offset2D = {300, 0};
    engine.StepFrames(2);
    EXPECT_EQ(Anchored(right), Vector2(300, 0));
    right.offset2D = {0, 0};
    right.hideOverlapping = false;
    engine.StepFrames(1);
    EXPECT_EQ(Anchored(right), Vector2(0, 0));
    EXPECT_EQ(Anchored(left), Vector2(0, 0));
}

TEST_F(WorldSpaceUITest, ElementsJoinTheListWhenCreatedAndLeaveWhenDestroyed)
{
    WorldSpaceUI& first = AddElement("First", {0, 0, 5});
    WorldSpaceUI& second = AddElement("Second", {0, 0, 8});
    engine.Step();
    ASSERT_EQ(WorldSpaceUI::objects().size(), 2U);
    Engine::Destroy(first.gameObject());
    engine.Step();
    ASSERT_EQ(WorldSpaceUI::objects().size(), 1U);
    // The second element was the farther of the two and so the hidden one. If the destroyed
    // element stayed in the list, the second would have no reason to come back to the centre.
    EXPECT_EQ(WorldSpaceUI::objects()[0].Get(), &second);
    engine.Step();
    EXPECT_EQ(Anchored(second), Vector2(0, 0)) << "nothing nearer is left";
}

}  // namespace
