#include "app/BattleScreensUi.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/ui/Text.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Strings = std::vector<std::string>;

std::string TextOf(const Engine::GameObject& object)
{
    const Engine::Text* text = object.GetComponentInChildren<Engine::Text>(true);
    return text != nullptr ? text->text : std::string("<no text>");
}

// The battle's screens in a trade scene with the game scene's remote parameters and a battle that waits (its
// object stays inactive, so it never starts on its own); the first trade is done.
class BattleScreensUiTest : public testing::Test {
protected:
    BattleScreensUiTest()
    {
        engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        Game::FTUEManager::SetFTUEComplete(true);
        battle = &engine.CreateObject("TradingGame", false).AddComponent<Game::TradingGame>();
        screens.emplace(App::AddBattleScreens(*battle));
        engine.StepFrames(2);
    }

    Engine::TestEngine engine;
    Game::TradingGame* battle = nullptr;
    std::optional<App::BattleScreens> screens;
};

TEST_F(BattleScreensUiTest, TheOverlayIsTheBattlesAndShowsFromTheStart)
{
    Game::UIBattleScreen& overlay = screens->overlay;
    EXPECT_EQ(battle->overlay.Get(), &overlay);
    EXPECT_TRUE(Game::UIBattleScreen::instance.Is(&overlay));
    for (bool wired : {bool(overlay.playCard), bool(overlay.noCardsLeftUI), bool(overlay.skipButton),
                       bool(overlay.tradeArrow), bool(overlay.valueDifferenceText), bool(overlay.valueCounterObject),
                       bool(overlay.opponentReactionImage), bool(overlay.opponentReactionMessage)})
        EXPECT_TRUE(wired);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_NEAR(overlay.tradeArrow->localEulerAngles().z, 299.5f, 0.01f);
    EXPECT_EQ(overlay.valueDifferenceText->text, "+0");
    EXPECT_TRUE(overlay.skipButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(overlay.valueCounterObject->activeInHierarchy());
    EXPECT_FALSE(overlay.playCard->activeSelf());
    EXPECT_FALSE(overlay.noCardsLeftUI->activeSelf());
    EXPECT_FALSE(overlay.opponentReactionImage->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(TextOf(*overlay.playCard), "Release to play");
    EXPECT_EQ(TextOf(*overlay.noCardsLeftUI), "No cards left!");
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

TEST_F(BattleScreensUiTest, ThePromptsOfTheFirstTradeWaitHidden)
{
    Game::UIBattleScreen& overlay = screens->overlay;
    Strings texts;
    for (const auto* prompt :
         {&overlay.introFTUE, &overlay.addCardFTUE, &overlay.requestCardFTUE, &overlay.acceptOfferFTUE}) {
        ASSERT_TRUE(*prompt);
        EXPECT_FALSE((*prompt)->activeSelf());
        texts.push_back(TextOf(**prompt));
    }
    EXPECT_EQ(texts, (Strings{"Your first trade! Swap cards with the dealer.", "Drag a card onto the table",
                              "Tap REQUEST to ask for more", "Good deal! Tap ACCEPT"}));
    overlay.ShowRequestCardFTUE(true);
    EXPECT_TRUE(overlay.requestCardFTUE->activeInHierarchy());
}

TEST_F(BattleScreensUiTest, TheDealerHasThreeStagesOfDispleasureWithTheirFaces)
{
    const auto& stages = screens->overlay.displeasureStages;
    ASSERT_EQ(stages.size(), 3u);
    std::vector<Strings> messages;
    for (const auto& stage : stages) {
        EXPECT_NE(stage.emoji, nullptr);
        messages.push_back(stage.messages);
    }
    EXPECT_EQ(messages, (std::vector<Strings>{{"Hmm, that's a lot to ask.", "You want even more?"},
                                              {"You're pushing it!", "Don't get greedy."},
                                              {"Forget it, I'm out!", "No deal!"}}));
    EXPECT_NE(stages[0].emoji, stages[2].emoji);
}

TEST_F(BattleScreensUiTest, TheSkipButtonEndsTheRunningTrade)
{
    battle->enabled = false;  // it wakes and publishes itself, but starts nothing
    battle->gameObject().SetActive(true);
    engine.Step();
    Game::TradingGame::isActive() = true;  // as the battle's start sets it
    ASSERT_TRUE(screens->overlay.skipButton->Click());
    EXPECT_FALSE(Game::TradingGame::isActive());
}

TEST_F(BattleScreensUiTest, TheWinScreenWaitsHiddenWithItsTimerBar)
{
    Game::UIBattleWin& win = screens->win;
    EXPECT_TRUE(Game::UIBattleWin::instance.Is(&win));
    for (bool wired : {bool(win.moneyAmount), bool(win.newCardsAmount), bool(win.collectButtonX3),
                       bool(win.collectButtonX3Text), bool(win.collectButton), bool(win.timerCollectBar),
                       bool(win.timerCollectPointer), bool(win.timerCollectButton), bool(win.timerCollectButtonText),
                       bool(win.simpleInfoBox), bool(win.altInfoBox), bool(win.valueDifferentialLabel)})
        EXPECT_TRUE(wired);
    EXPECT_FALSE(win.newCardsFan);  // the scene's fan, set by the trade scene
    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(win.timerDuration, 1.0f);
    EXPECT_EQ(win.timerCollectPointer->anchoredPosition().x, Game::UIBattleWin::kPointerMinX);
    const auto* bar = win.timerCollectBar->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(bar->rect().width, Game::UIBattleWin::kBarWidth);
    EXPECT_FALSE(screens->lose.isVisible());
}

TEST_F(BattleScreensUiTest, TheWinScreensButtonsCollect)
{
    Game::UIBattleWin& win = screens->win;
    screens->overlay.ShowWin(100, {}, false);
    engine.StepFrames(60);  // the buttons come alive
    EXPECT_TRUE(win.isVisible());
    EXPECT_EQ(win.moneyAmount->text, "100");
    // The shipped switches run the timer; a press stops the pointer and turns every button off.
    ASSERT_TRUE(win.timerCollectButton->gameObject().activeInHierarchy());
    win.timerCollectButton->interactable = true;  // as a video being available makes it
    ASSERT_TRUE(win.timerCollectButton->Click());
    EXPECT_TRUE(win.timerBarStopped);
    EXPECT_FALSE(win.collectButton->interactable);
}

}  // namespace
