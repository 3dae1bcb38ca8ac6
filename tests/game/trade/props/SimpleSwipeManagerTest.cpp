#include "game/trade/props/SimpleSwipeManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Screen.h"
#include "tests/support/TestEngine.h"

namespace {

using Swipe = Game::SimpleSwipeManager::Swipe;

class SimpleSwipeManagerTest : public testing::Test {
protected:
    SimpleSwipeManagerTest()
    {
        swipes.onSwipe().Connect([this](float amount) { reported.push_back(amount); });
        engine.Step();
    }

    // Press at `from`, then move by `travel` over `frames` frames, one frame each; the finger stays down.
    void Drag(Engine::Vector2 from, Engine::Vector2 travel, int frames)
    {
        Engine::InputInjector::MouseDown(0, from);
        engine.Step();
        for (int i = 1; i <= frames; ++i) {
            const float part = static_cast<float>(i) / static_cast<float>(frames);
            Engine::InputInjector::MouseMove({from.x + travel.x * part, from.y + travel.y * part});
            engine.Step();
        }
    }
    void Release(Engine::Vector2 at)
    {
        Engine::InputInjector::MouseUp(0, at);
        engine.Step();
    }

    Engine::TestEngine engine;
    Game::SimpleSwipeManager& swipes = engine.CreateObject("SwipeManager").AddComponent<Game::SimpleSwipeManager>();
    std::vector<float> reported;
};

struct TravelCase {
    const char* name;
    int width;
    int height;
    Swipe axis;
    Engine::Vector2 travel;         // pixels
    int frames;                     // over which the travel is made, in equal steps
    std::optional<float> reported;  // none: no swipe
};

class SimpleSwipeTravelTest : public SimpleSwipeManagerTest, public testing::WithParamInterface<TravelCase> {};

TEST_P(SimpleSwipeTravelTest, ReportsTheSignedFractionOfTheScreenAlongItsAxisOnce)
{
    Engine::Screen::SetResolution(GetParam().width, GetParam().height);
    swipes.swipeType = GetParam().axis;
    Drag({500, 900}, GetParam().travel, GetParam().frames);
    Release({500, 900});
    Drag({500, 900}, {0, 0}, 0);  // a second press that does not move reports nothing

    if (GetParam().reported) {
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_FLOAT_EQ(reported[0], *GetParam().reported);
    } else {
        EXPECT_TRUE(reported.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleSwipeTravelTest,
    testing::Values(TravelCase{"SixPercentLeft", 1080, 1920, Swipe::HORIZONTAL, {-64.8f, 0}, 1, -0.06f},
                    TravelCase{"FourPercentRight", 1080, 1920, Swipe::HORIZONTAL, {43.2f, 0}, 1, std::nullopt},
                    TravelCase{"UpOnAHorizontalAxis", 1080, 1920, Swipe::HORIZONTAL, {20, 600}, 1, std::nullopt},
                    TravelCase{"TenPercentUp", 1080, 1920, Swipe::VERTICAL, {0, 192}, 1, 0.1f},
                    TravelCase{"FifteenPercentDown", 1080, 1920, Swipe::VERTICAL, {30, -288}, 1, -0.15f},
                    // In steps of 72 px: the second step passes the threshold and is what is reported.
                    TravelCase{"SlowlyDown", 1080, 1920, Swipe::VERTICAL, {0, -288}, 4, -0.075f},
                    TravelCase{"SidewaysOnAVerticalAxis", 1080, 1920, Swipe::VERTICAL, {400, 60}, 1, std::nullopt},
                    // The width and height of the screen: 100 px is 5 % of 2000 (no swipe) but 10 % of 1000.
                    TravelCase{"WideScreenRight", 2000, 1000, Swipe::HORIZONTAL, {100, 0}, 1, std::nullopt},
                    TravelCase{"WideScreenUp", 2000, 1000, Swipe::VERTICAL, {0, 100}, 1, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleSwipeManagerTest, ReportsWhileTheFingerIsDownAndOnlyOncePerPress)
{
    Drag({540, 960}, {-64.8f, 0}, 2);  // 6 % of the width to the left
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], -0.06f);
    EXPECT_FALSE(swipes.mouseDown);

    Engine::InputInjector::MouseMove({100, 960});  // further on the same press: nothing more
    engine.Step();
    Release({100, 960});
    EXPECT_EQ(reported.size(), 1u);

    Drag({540, 960}, {216, 0}, 1);  // a new press swipes again
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[1], 0.2f);
}

TEST_F(SimpleSwipeManagerTest, AReleaseEndsThePressBeforeItSwipes)
{
    Drag({540, 960}, {-32.4f, 0}, 2);  // 3 %
    EXPECT_TRUE(swipes.mouseDown);
    Release({10, 960});  // the release itself travels far: a released finger swipes nothing
    EXPECT_FALSE(swipes.mouseDown);

    Engine::InputInjector::MouseMove({5, 960});
    engine.Step();
    EXPECT_TRUE(reported.empty());
}

TEST_F(SimpleSwipeManagerTest, APressOnTheInterfaceDoesNotSwipe)
{
    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Hud");
    Engine::UiKit::Place(Engine::UiKit::AddImage(canvas.gameObject(), "Panel"), Engine::UiKit::Anchor::BottomLeft,
                         {400, 400}, {200, 200});
    engine.Step();

    Drag({300, 300}, {300, 0}, 3);  // starts on the panel
    EXPECT_TRUE(reported.empty());
    Release({600, 300});

    Drag({700, 900}, {300, 0}, 3);  // starts beside it
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(SimpleSwipeManagerTest, TheAxisSetThroughTheInterfaceCounts)
{
    Game::ISwipeDetector& detector = swipes;
    detector.SetSwipeType(Swipe::VERTICAL);
    Drag({540, 960}, {0, -192}, 2);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], -0.1f);
}

}  // namespace
