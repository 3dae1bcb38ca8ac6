/*
 * Checks how anchors, pivot, size delta and anchored position turn into a local rect and world
 * corners, and which of these values hold when the parent resizes or is swapped. The table-driven
 * half places one child in a fixed parent and compares both results for a row of settings. The
 * other half builds small hierarchies under one root and reads positions back after a change. The
 * canvas test also depends on the screen size, so it steps the engine before it reads anything.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// Compares x and y within 0.001, enough to absorb float rounding; z is left out because the
// expected value has two components.
void ExpectNear(const Vector3& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct PlacementCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    // Distance from the anchor point to the pivot: with both anchors on the parent's top left
    // (-200, 150), an offset of (10, -10) puts the pivot at (-190, 140).
    Vector2 anchoredPosition;
    // Added to the span between the anchors. With anchors 0 and 1 across a 400 wide parent, -20
    // gives a width of 380; where the two anchors meet, the span is 0 and this is the size itself.
    Vector2 sizeDelta;
    Rect rect;                // local, relative to the pivot
    Vector2 worldBottomLeft;  // the parent is 400 x 300 centred on the world origin
    Vector2 worldTopRight;
};

class RectTransformPlacementTest : public testing::TestWithParam<PlacementCase> {
protected:
    // Must stay the first member: the initialisers below run in declaration order and create their
    // objects through it.
    Engine::TestEngine engine;
    Engine::GameObject& parentObject = engine.CreateObject("Parent");
    RectTransform& parent = parentObject.AddComponent<RectTransform>();
    Engine::GameObject& childObject = parentObject.CreateChild("Child");
    RectTransform& child = childObject.AddComponent<RectTransform>();
};

TEST_P(RectTransformPlacementTest, RectAndWorldCornersFollowAnchorsAndPivot)
{
    const PlacementCase& row = GetParam();
    // The parent gets a size but no pivot or position; the expected corners rely on its edges
    // lying at x -200 and 200, y -150 and 150.
    parent.SetSizeDelta({400, 300});
    child.SetAnchorMin(row.anchorMin);
    child.SetAnchorMax(row.anchorMax);
    child.SetPivot(row.pivot);
    child.SetSizeDelta(row.sizeDelta);
    child.SetAnchoredPosition(row.anchoredPosition);

    ExpectRect(child.rect(), row.rect);
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    // Corners run clockwise from the bottom left. The table stores two opposite corners and the
    // other two are mixed from them, which works because nothing here is rotated.
    ExpectNear(corners[0], row.worldBottomLeft);
    ExpectNear(corners[1], {row.worldBottomLeft.x, row.worldTopRight.y});
    ExpectNear(corners[2], row.worldTopRight);
    ExpectNear(corners[3], {row.worldTopRight.x, row.worldBottomLeft.y});
}

// In BottomBarStretchedAcross the width is 400 - 10 = 390, while the height is plainly 40 because
// both anchors have y 0. The pivot sits at y -150 + 5 = -145, so the top edge is at -105. Row
// names become test name suffixes, so they must be unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformPlacementTest,
    testing::Values(
        PlacementCase{"CentredFixedSize",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {10, 20},
                      {100, 50},
                      {-50, -25, 100, 50},
                      {-40, -5},
                      {60, 45}},
        PlacementCase{"StretchedFull",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {0, 0},
                      {-200, -150, 400, 300},
                      {-200, -150},
                      {200, 150}},
        PlacementCase{"StretchedInsetAndShifted",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {5, 0},
                      {-20, -40},
                      {-190, -130, 380, 260},
                      {-185, -130},
                      {195, 130}},
        PlacementCase{
            "TopLeftPinned", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {0, -30, 50, 30}, {-190, 110}, {-140, 140}},
        PlacementCase{"BottomBarStretchedAcross",
                      {0, 0},
                      {1, 0},
                      {0.5f, 0},
                      {0, 5},
                      {-10, 40},
                      {-195, 0, 390, 40},
                      {-195, -145},
                      {195, -105}},
        PlacementCase{
            "BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 60}, {-80, 0, 80, 60}, {120, -150}, {200, -90}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& rootObject = engine.CreateObject("Root");
    RectTransform& root = rootObject.AddComponent<RectTransform>();
};

// The root is resized last and no setter is called on the panel or the corner afterwards, so the
// new corners must come through two levels of anchors.
TEST_F(RectTransformTest, NestedStretchedChildrenFollowAParentResizeKeepingAnchoredPositions)
{
    root.SetSizeDelta({400, 300});
    RectTransform& panel = rootObject.CreateChild("Panel").AddComponent<RectTransform>();
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    panel.SetSizeDelta({-40, -40});  // 20 in from every edge
    RectTransform& corner = panel.gameObject().CreateChild("Corner").AddComponent<RectTransform>();
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({30, 30});
    corner.SetAnchoredPosition({-5, -5});

    // The panel grows to 800 - 40 = 760 by 600 - 40 = 560, while the corner keeps its 30 x 30 size
    // because its anchors meet.
    root.SetSizeDelta({800, 600});

    EXPECT_EQ(corner.anchoredPosition(), Vector2(-5, -5));
    Vector3 corners[4];
    corner.GetWorldCorners(corners);
    // The panel's top right is (380, 280); the corner sits 5 in from it.
    ExpectNear(corners[2], {375, 275});
    ExpectNear(corners[0], {345, 245});
    panel.GetWorldCorners(corners);
    ExpectNear(corners[0], {-380, -280});
}

TEST_F(RectTransformTest, PlainMovesAndReparentingUpdateTheAnchoredPosition)
{
    root.SetSizeDelta({400, 300});
    RectTransform& item = rootObject.CreateChild("Item").AddComponent<RectTransform>();
    item.SetAnchorMin({0, 0});
    item.SetAnchorMax({0, 0});
    item.SetAnchoredPosition({50, 50});
    // The anchor is the root's bottom left (-200, -150); adding (50, 50) gives (-150, -100).
    EXPECT_EQ(item.localPosition(), Vector3(-150, -100, 0));

    item.SetLocalPosition({0, 0, 0});  // as an animation or a game script moves it
    // The local origin is the root's centre, 200 right of and 150 above the anchor, so the
    // anchored position is worked back from the move.
    EXPECT_EQ(item.anchoredPosition(), Vector2(200, 150));

    // Moving under another parent without keeping the world position keeps the anchored position.
    Engine::GameObject& otherObject = engine.CreateObject("Other");
    RectTransform& other = otherObject.AddComponent<RectTransform>();
    other.SetSizeDelta({100, 100});
    item.SetParent(&other, false);
    EXPECT_EQ(item.anchoredPosition(), Vector2(200, 150));
    // The new parent's bottom left is (-50, -50), so the same offset of (200, 150) now lands on
    // (150, 100).
    EXPECT_EQ(item.localPosition(), Vector3(150, 100, 0));
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsSetSizeAndPosition)
{
    root.SetSizeDelta({400, 300});
    RectTransform& item = rootObject.CreateChild("Item").AddComponent<RectTransform>();
    item.SetAnchorMin({0, 0});
    item.SetAnchorMax({1, 1});
    // The offsets measure from the lower anchor to the bottom left corner and from the upper
    // anchor to the top right, so moving inwards is positive here and negative for the maximum.
    // The width is 400 - 10 - 30 = 360 and the height 300 - 20 - 40 = 240.
    item.SetOffsetMin({10, 20});
    item.SetOffsetMax({-30, -40});
    ExpectRect(item.rect(), {-180, -120, 360, 240});
    Vector3 corners[4];
    item.GetWorldCorners(corners);
    ExpectNear(corners[0], {-190, -130});
    ExpectNear(corners[2], {170, 110});

    // The parent's top is at y 150, so an inset of 10 puts the top edge at 140 and a size of 50
    // puts the bottom at 90.
    item.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    item.GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].y, 140, 1e-3f);
    EXPECT_NEAR(corners[0].y, 90, 1e-3f);
    // The horizontal anchors are still 0 and 1, so a width of 100 has to be reached against a span
    // of 400; storing 100 as the size delta would give 500.
    item.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(item.rect().width, 100, 1e-3f);
}

TEST_F(RectTransformTest, OverlayCanvasWithAScaleFactorMapsCanvasUnitsToScreenPixels)
{
    Engine::Screen::SetResolution(1080, 1920);
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.scaleFactor = 2.0f;
    RectTransform& button = canvasObject.CreateChild("Button").AddComponent<RectTransform>();
    button.SetAnchorMin({0, 0});
    button.SetAnchorMax({0, 0});
    button.SetPivot({0, 0});
    button.SetSizeDelta({100, 50});
    button.SetAnchoredPosition({10, 20});
    // The canvas takes its size from the screen during the step: 1080 x 1920 pixels at 2 pixels
    // per unit make 540 x 960 units.
    engine.Step();

    EXPECT_EQ(canvas.rectTransform().sizeDelta(), Vector2(540, 960));
    Vector3 corners[4];
    button.GetWorldCorners(corners);
    // The offset (10, 20) doubles to (20, 40), and 100 x 50 units cover 200 x 100 pixels, which
    // puts the top right at (220, 140). The second point tested below, x 230, is 10 pixels beyond
    // that edge.
    ExpectNear(corners[0], {20, 40});
    ExpectNear(corners[2], {220, 140});
    EXPECT_TRUE(button.ContainsScreenPoint({100, 100}, nullptr));
    EXPECT_FALSE(button.ContainsScreenPoint({230, 100}, nullptr));

    // A rotated screen resizes the canvas; pinned children stay in the screen corner.
    Engine::Screen::SetResolution(1920, 1080);
    engine.Step();
    EXPECT_EQ(canvas.rectTransform().sizeDelta(), Vector2(960, 540));
    button.GetWorldCorners(corners);
    ExpectNear(corners[0], {20, 40});
}

}  // namespace
