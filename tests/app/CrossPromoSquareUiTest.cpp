#include "app/CrossPromoSquareUi.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/RenderTexture.h"
#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::CrossPromo::UICrossPromoController;

// The square as the shop scene builds it, beside a pack shop screen, with the scripted publisher SDK bound and no
// framework running (so no cross-promotion service either).
class CrossPromoSquareUiTest : public testing::Test {
protected:
    CrossPromoSquareUiTest()
    {
        Game::UIShopScreen::AddControllerParts();
        Engine::GameObject& screenObject = engine.CreateObject("UIShopScreen");
        Engine::GameObject& content = engine.CreateObject("Content");
        content.transform().SetParent(&screenObject.transform());
        shop = &Game::ScreenAnimators::AddScreen<Game::UIShopScreen>(screenObject, "UIShopScreen", content);
        controller = &App::AddCrossPromoSquare();
        engine.StepFrames(2);
    }

    [[nodiscard]] Halvern::CrossPromo::IShopSquareGame& Facts() const { return *controller->game; }

    Engine::TestEngine engine;
    std::shared_ptr<Lx::FakeLxSDK> sdk = Lx::FakeLxSDK::Install();
    Game::UIShopScreen* shop = nullptr;
    UICrossPromoController* controller = nullptr;
};

TEST_F(CrossPromoSquareUiTest, TheSquareRestsHiddenOnItsOwnCanvasShowingItsTarget)
{
    EXPECT_TRUE(UICrossPromoController::instance.Is(controller));
    Engine::GameObject& object = controller->gameObject();
    EXPECT_EQ(object.name, "CrossPromoSquare");
    EXPECT_FALSE(object.activeSelf());
    ASSERT_NE(object.transform().parent(), nullptr);
    EXPECT_TRUE(object.transform().parent()->gameObject().activeInHierarchy());  // the canvas stays
    const auto* image = object.GetComponent<Engine::RawImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->texture, controller->RenderTexture());
    const auto& rect = dynamic_cast<const Engine::RectTransform&>(object.transform());
    EXPECT_EQ(rect.sizeDelta(), Engine::Vector2(190, 190));
}

TEST_F(CrossPromoSquareUiTest, TheCardScreensReachTheSquareThroughTheirHook)
{
    Game::ICrossPromoSquare* hook = Game::UpwardHook<Game::ICrossPromoSquare>::Current();
    ASSERT_NE(hook, nullptr);
    controller->gameObject().SetActive(true);
    hook->HideObject();
    EXPECT_FALSE(controller->gameObject().activeSelf());

    // Outside review mode and once the SDK began, the binder's close shows the object; with no service running the
    // ask that follows finds none, hides it again and reports both events (dropped: no analytics service runs).
    sdk->BeginInitialization();
    hook->ShowObject();
    EXPECT_FALSE(controller->gameObject().activeSelf());
    for (const char* event : {"cross_promo_attempt", "cross_promo_core_not_initialised"}) {
        EXPECT_TRUE(engine.Log().Contains(
            Engine::LogType::Error,
            std::string("AnalyticsManager: no analytics service is running; event dropped: ") + event))
            << engine.Log().Dump();
    }

    Engine::Destroy(controller->gameObject());
    engine.Step();
    EXPECT_EQ(Game::UpwardHook<Game::ICrossPromoSquare>::Current(), nullptr);
}

TEST_F(CrossPromoSquareUiTest, TheGameFactsComeFromTheGame)
{
    Halvern::CrossPromo::IShopSquareGame& facts = Facts();
    EXPECT_FALSE(facts.ReviewMode());
    EXPECT_FALSE(facts.AdsInitializationStarted());
    sdk->BeginInitialization();
    EXPECT_TRUE(facts.AdsInitializationStarted());

    EXPECT_TRUE(facts.ShopScreenActive());
    shop->gameObject().SetActive(false);
    EXPECT_FALSE(facts.ShopScreenActive());

    // Remote configuration is not ready here: every switch reads its default.
    EXPECT_TRUE(facts.GetRemoteSwitch(UICrossPromoController::kTovixActiveKey, true));
    EXPECT_FALSE(facts.GetRemoteSwitch(UICrossPromoController::kTovixActiveKey, false));

    int shown = 0;
    facts.ShopShown().Connect([&shown] { ++shown; });
    Game::GameEvents::ShopShown();
    EXPECT_EQ(shown, 1);
}

}  // namespace
