/*
 * Sends touches and clicks through the input injector to a tap area in the bottom-left corner of
 * an overlay canvas and counts the events raised. Frames are stepped after each injection so that
 * the input is handled before the count is read.
 */
#include "game/foundation/widgets/UITapToStart.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(UITapToStartTest, APressOnItsAreaRaisesTheEventOnceAndAPressElsewhereDoesNot)
{
    Engine::TestEngine engine;
    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Ui");
    Engine::Image& area = Engine::UiKit::AddImage(canvas.gameObject(), "TapArea");
    Engine::UiKit::Place(area, Engine::UiKit::Anchor::BottomLeft, {100, 100});
    Game::UITapToStart& tap = area.gameObject().AddComponent<Game::UITapToStart>();
    int taps = 0;
    tap.onTapToStart.AddListener([&taps] { ++taps; });
    engine.Step();

    // Press and release fall in separate frames, and together they must count as one tap.
    Engine::InputInjector::TouchBegin(0, {50, 50});
    engine.Step();
    Engine::InputInjector::TouchEnd(0, {50, 50});
    engine.Step();
    EXPECT_EQ(taps, 1);
    // Far outside the 100 by 100 area, so the count stays at 1.
    Engine::InputInjector::Click({500, 500});
    engine.StepFrames(2);
    EXPECT_EQ(taps, 1);
    Engine::InputInjector::Click({20, 80});
    engine.StepFrames(2);
    EXPECT_EQ(taps, 2);
}

}  // namespace
