/*
 * Checks that a vertical scroll view converts between normalized position, content offset, drags
 * and velocity while staying clamped to its content. The fixture lays out a 300 tall viewport over
 * a 900 tall list, so 600 units are hidden, and the tests compare the list's anchored y with that
 * range. Drag handlers are called directly with a hand-made pointer, so no event system is needed.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::ScrollRect;
using Engine::Vector2;

class ScrollRectTest : public testing::Test {
protected:
    // A 200 x 300 viewport in the middle of a 1000 x 1000 screen, over a 900 tall list pinned to its top.
    void SetUp() override
    {
        Engine::Screen::SetResolution(1000, 1000);
        viewRect.SetSizeDelta({200, 300});
        // Anchors and pivot on the top edge make anchored y 0 mean that the tops meet, with larger
        // values moving the list up. The width follows the viewport because the x size delta is 0.
        list.SetAnchorMin({0, 1});
        list.SetAnchorMax({1, 1});
        list.SetPivot({0, 1});
        list.SetSizeDelta({0, 900});
        scroll.content = list;
        scroll.horizontal = false;
        scroll.movementType = ScrollRect::MovementType::Clamped;
        scroll.onValueChanged.AddListener([this](Vector2 position) { positions.push_back(position); });
        engine.Step();
    }

    // Fills in the position alone; the other pointer fields keep their defaults.
    Engine::PointerEventData PointerAt(Vector2 position) const
    {
        Engine::PointerEventData pointer;
        pointer.position = position;
        return pointer;
    }

    Engine::TestEngine engine;
    Engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    Engine::GameObject& viewObject = canvasObject.CreateChild("Scroll");
    Engine::RectTransform& viewRect = viewObject.AddComponent<Engine::RectTransform>();
    ScrollRect& scroll = viewObject.AddComponent<ScrollRect>();
    Engine::RectTransform& list = viewObject.CreateChild("List").AddComponent<Engine::RectTransform>();
    std::vector<Vector2> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenPartOfTheContent)
{
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);  // top showing
    scroll.SetVerticalNormalizedPosition(0);
    // The offset is (1 - position) * 600: 0 gives 600, and 0.25 gives 450.
    EXPECT_NEAR(list.anchoredPosition().y, 600, 1e-3f);  // bottom edges meet
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(list.anchoredPosition().y, 450, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-5f);
    // The content is no wider than the viewport: it reads 0 across.
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds)
{
    scroll.SetVerticalNormalizedPosition(0.25f);
    auto pointer = PointerAt({500, 500});
    // The handlers run in the order of a real gesture, so the drag has its start point and content
    // offset before the first move.
    scroll.OnInitializePotentialDrag(pointer);
    scroll.OnBeginDrag(pointer);
    pointer.position = {530, 550};
    scroll.OnDrag(pointer);
    // The pointer rose 50 from y 500, so the list goes from 450 to 500.
    EXPECT_NEAR(list.anchoredPosition().y, 500, 1e-3f);
    EXPECT_NEAR(list.anchoredPosition().x, 0, 1e-3f);  // not horizontal
    // 400 above the start would put the list at 450 + 400 = 850, past the limit of 600.
    pointer.position = {500, 900};
    scroll.OnDrag(pointer);
    EXPECT_NEAR(list.anchoredPosition().y, 600, 1e-3f);  // clamped at the bottom edge
    scroll.OnEndDrag(pointer);
    engine.Step();
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().y, 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, InertiaCoastsToTheEdgeAndStops)
{
    scroll.SetVerticalNormalizedPosition(0.5f);
    // From the middle, y 300, a negative velocity carries the list towards its top. At 2000 units
    // per second the edge is well within reach of 120 frames, and the clamp must hold it at 0.
    scroll.SetVelocity({0, -2000});
    engine.StepFrames(120);
    EXPECT_NEAR(list.anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    scroll.SetVerticalNormalizedPosition(0.5f);
    scroll.SetVelocity({0, 100});
    // Drops the velocity just set; otherwise the following frames would carry the list away from
    // 0.5.
    scroll.StopMovement();
    engine.StepFrames(5);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-5f);
}

}  // namespace
