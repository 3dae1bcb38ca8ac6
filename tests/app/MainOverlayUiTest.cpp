/*
 * Checks the shop scene's overlay of money and buttons: hidden at first, shown on request, and
 * able to open the settings screen. The fixture adds the remote parameters, the card database and
 * a settings screen before the overlay, then steps two frames. Tests switch parts on through
 * UIHUD's Show calls and look at them by their paths under the overlay, so renaming or moving an
 * object in the layout breaks these tests.
 */
#include "app/MainOverlayUi.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/settings/UISettingsScreen.h"
#include "game/trade/props/FXManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::UIHUD;

// The overlay of the shop scene beside the game scene's remote parameters and card database, and a settings screen
// to open.
class MainOverlayUiTest : public testing::Test {
protected:
    // The first trade is not marked as done here, and that is what keeps the skin shop's button
    // hidden in the second test.
    MainOverlayUiTest()
    {
        engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        engine.CreateObject("CardDatabase").AddComponent<Game::CardDatabase>();  // the binder counts its collection
        Engine::GameObject& screen = engine.CreateObject("UISettingsScreen");
        Engine::GameObject& content = engine.CreateObject("Content");
        content.transform().SetParent(&screen.transform());
        settings = &Game::ScreenAnimators::AddScreen<Game::UISettingsScreen>(screen, "UISettingsScreen", content);
        hud = &App::AddMainOverlay();
        engine.StepFrames(2);
    }

    // Finds an object by its path from the overlay's root; a path that matches nothing is printed
    // with the failure.
    [[nodiscard]] Engine::GameObject& Part(const char* path) const
    {
        Engine::Transform* found = hud->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }

    // Which of the money and the five buttons show, in the overlay's order.
    [[nodiscard]] std::vector<bool> Shown() const
    {
        std::vector<bool> shown;
        // The order gives each flag its meaning: index 0 is the money, 3 the shop button and 5 the
        // settings button. Hierarchy state is read, so a part under a hidden parent counts as
        // hidden.
        for (const char* path : {"Panel/Money", "Panel/Buttons/BinderButton", "Panel/Buttons/AchievementSlot",
                                 "Panel/Buttons/ShopButton", "Panel/Buttons/WheelSlot", "Panel/Buttons/SettingsButton"})
            shown.push_back(Part(path).activeInHierarchy());
        return shown;
    }

    Engine::TestEngine engine;
    Game::UISettingsScreen* settings = nullptr;
    UIHUD* hud = nullptr;
};

TEST_F(MainOverlayUiTest, EverythingRestsHiddenUntilTheShopShowsIt)
{
    EXPECT_TRUE(UIHUD::instance.Is(hud));
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
    EXPECT_NE(Game::FXManager::instance.Get(), nullptr);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0U) << engine.Log().Dump();
}

TEST_F(MainOverlayUiTest, TheSecondVisitsButtonsShowAndTheSkinShopWaitsForTheFirstTrade)
{
    hud->ShowMoney(true);
    hud->ShowShopButton(true);
    hud->ShowBinderButton(true);
    hud->ShowAchievementButton(true);
    hud->ShowWheelButton(true);
    hud->ShowSettings(true);
    // The Show calls are followed by two frames so that the parts are read after the overlay has
    // updated.
    engine.StepFrames(2);
    // The single false is index 3, the shop button, which stays hidden although
    // ShowShopButton(true) was called.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, true, true}));
    EXPECT_EQ(Part("Panel/Buttons/WheelSlot/WheelButton").GetComponentInChildren<Engine::Text>()->text, "SPIN!");
    // Sibling indexes count from 0 and include inactive objects, so the hidden button still holds
    // the third place, after the binder and the achievement slot.
    EXPECT_EQ(Part("Panel/Buttons/ShopButton").transform().GetSiblingIndex(), 2);
    EXPECT_EQ(Part("Panel/Money/Amount").GetComponent<Engine::Text>()->text, "10") << "the fresh install's balance";
}

TEST_F(MainOverlayUiTest, TheSettingsButtonOpensTheSettingsScreen)
{
    hud->ShowSettings(true);
    engine.StepFrames(2);
    // Fatal if the screen is already open, since the check after the click would then prove
    // nothing.
    ASSERT_FALSE(settings->isVisible());
    EXPECT_TRUE(Part("Panel/Buttons/SettingsButton").GetComponent<Engine::Button>()->Click());
    EXPECT_TRUE(settings->isVisible());
}

}  // namespace
