#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "device/DesktopMediationSdk.h"
#include "device/MediationSdk.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/e2e/game/ShopLoopRun.h"

// A rewarded video the game asks for, end to end with the publisher SDK itself: the desktop mediation network shows
// it as a simulated full-screen ad the player sees, watches to the end of its countdown and closes, and the game pays
// the reward.

namespace {

using Device::DesktopMediationSdk;
using Strings = std::vector<std::string>;

bool Interactable(const Engine::Ref<Engine::Button>& button)
{
    const Engine::Button* held = button.Get();
    return held != nullptr && held->gameObject().activeInHierarchy() && held->interactable;
}

TEST(MediatedRewardedVideo, TheWinScreensVideoIsTheNetworksSimulatedAdWatchedToTheEndAndItMultipliesTheHaul)
{
    E2e::ShopLoopRun run({.publisherSdk = true});
    const auto network = std::dynamic_pointer_cast<DesktopMediationSdk>(Device::MediationSdk::Get());
    ASSERT_NE(network, nullptr);
    Strings seen;  // the network's reward and close callbacks, in turn
    network->RewardedVideoRewarded.Connect(
        [&seen](const auto& reward) { seen.push_back("rewarded " + reward.placementName); });
    network->RewardedVideoClosed.Connect([&seen] { seen.emplace_back("closed"); });

    ASSERT_TRUE(run.UntilStage(0, 20)) << run.engine->Log().Dump();
    E2e::BuyTheStarterPack(run, "10");
    E2e::OpenThePackAndViewIt(run);
    ASSERT_TRUE(run.Press("Continue"));
    ASSERT_TRUE(run.RunUntil(
        [] { return Game::GlobalScene::instance->lastLoadedScene == Game::GlobalScene::kTradeScene; }, 10));
    ASSERT_TRUE(run.PlayFirstTrade()) << run.engine->Log().Dump();

    // The multiplied collect (the timer's, as shipped, or the fixed x3) comes alive once the network has a video.
    ASSERT_TRUE(run.RunUntil(
        [] {
            const Game::UIBattleWin* shown = Game::UIBattleWin::instance.Get();
            return shown != nullptr && shown->isVisible();
        },
        10));
    Game::UIBattleWin& win = *Game::UIBattleWin::instance.Get();
    const bool timer = win.timerCollectButton->gameObject().activeInHierarchy();
    const Engine::Ref<Engine::Button> multiplied = timer ? win.timerCollectButton : win.collectButtonX3;
    ASSERT_TRUE(run.RunUntil([&] { return Interactable(multiplied); }, 10)) << run.engine->Log().Dump();
    EXPECT_TRUE(Lx::LxSDK::initializationComplete());
    const double before = Game::Currencies::money().amount();
    const double haul = win.money;
    const double price = Game::CardGameManager::selectedPrice();
    ASSERT_GT(haul, 0);
    ASSERT_TRUE(run.Press(multiplied->gameObject().GetComponentInChildren<Engine::Text>()->VisibleText()));
    // The timer's pointer stands where the press stopped it.
    const int factor = timer ? win.timerMultiplier : Game::UIBattleWin::kFixedMultiplier;

    // The video covers the screen with its countdown; the player watches it to the end, then closes it.
    ASSERT_TRUE(run.RunUntil([&network] { return network->IsAdShowing(); }, 2));
    EXPECT_TRUE(App::TextShown("Reward in 5"));
    EXPECT_FALSE(App::FindVisibleButton("Collect").has_value());  // the ad covers the win screen
    run.Wait(DesktopMediationSdk::kCountdownSeconds - 0.5);
    EXPECT_FALSE(App::FindVisibleButton(DesktopMediationSdk::kCloseLabel).has_value());
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(run.Press(DesktopMediationSdk::kCloseLabel, 2));
    EXPECT_EQ(seen, (Strings{std::string("rewarded ") + Game::UIBattleWin::kCollectVideo, "closed"}));

    // A second after the close the video's success pays the haul multiplied, less the pack's price.
    ASSERT_TRUE(run.RunUntil([] { return Game::FTUEManager::isFTUEComplete(); }, 5)) << run.engine->Log().Dump();
    EXPECT_EQ(Game::Currencies::money().amount(), before - price + haul * factor);
    EXPECT_EQ(run.Errors(), Strings{}) << run.engine->Log().Dump();
}

}  // namespace
