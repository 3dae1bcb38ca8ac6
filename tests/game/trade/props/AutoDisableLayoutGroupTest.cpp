#include "game/trade/props/AutoDisableLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "tests/support/TestEngine.h"

namespace {

// A row of two buttons: the layout places them once, then stops, so a later change of the row is not laid out.
TEST(AutoDisableLayoutGroupTest, FreezesTheLayoutAfterTheFirstFrame)
{
    Engine::TestEngine engine;
    Engine::GameObject& canvas = Engine::UiKit::CreateOverlayCanvas("Overlay").gameObject();
    Engine::HorizontalLayoutGroup& row = Engine::UiKit::AddHorizontalList(canvas, "Row", 20);
    Engine::UiKit::Place(row, Engine::UiKit::Anchor::MiddleCenter, {600, 100});
    Engine::UiKit::AddButton(row.gameObject(), "A");
    Engine::UiKit::AddButton(row.gameObject(), "B");
    row.gameObject().AddComponent<Game::AutoDisableLayoutGroup>();
    engine.Step();
    EXPECT_FALSE(row.enabled) << "off at the end of the first frame";
    const Engine::Vector3 placed = row.transform().GetChild(1)->localPosition();
    EXPECT_NE(placed, row.transform().GetChild(0)->localPosition()) << "laid out in that frame";
    row.padding.left = 200;
    engine.StepFrames(2);
    EXPECT_EQ(row.transform().GetChild(1)->localPosition(), placed);
}

}  // namespace
