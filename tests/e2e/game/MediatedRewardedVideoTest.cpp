#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/OutsideServers.h"
#include "app/RunSummary.h"
#include "app/Scenes.h"
#include "device/DesktopMediationSdk.h"
#include "device/DesktopRemoteConfig.h"
#include "device/MediationSdk.h"
#include "engine/GameObject.h"
#include "engine/LogEntry.h"
#include "engine/LogType.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PublisherSdk.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/e2e/game/ScreenPlayer.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::DesktopMediationSdk;
using Strings = std::vector<std::string>;

// A first launch of the program's scenes over the outside-server stand-ins with the publisher SDK itself, whose ads
// come from the desktop mediation network: its simulated full-screen ads are scene objects the player sees and taps.
class MediatedRun final : public E2e::ScreenPlayer {
public:
    MediatedRun()
    {
        E2e::RegisterProgramTypes();
        engine.emplace();
        E2e::InstallProgramHooks();
        Lx::LxSDK::Bind(std::make_shared<Lx::PublisherSdk>());
        servers.emplace();
        Device::RemoteConfigSource source;
        source.url = servers->RemoteConfigUrl();
        Device::DesktopRemoteConfig::SetSource(source);
        network = std::make_shared<DesktopMediationSdk>();
        Device::MediationSdk::Set(network);
        network->RewardedVideoRewarded.Connect(
            [this](const auto& reward) { seen.push_back("rewarded " + reward.placementName); });
        network->RewardedVideoClosed.Connect([this] { seen.emplace_back("closed"); });
        App::RegisterScenes();
        Engine::SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
    }
    ~MediatedRun() override { engine.reset(); }  // the engine goes before the servers it talks to

    // Press the ad's close once its countdown is over, should an interstitial cover the screen.
    void CloseAnAdThatCoversTheScreen()
    {
        if (network->IsAdShowing()) EXPECT_TRUE(Press(DesktopMediationSdk::kCloseLabel, 7));
    }

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    std::shared_ptr<DesktopMediationSdk> network;
    Strings seen;  // the network's reward and close callbacks, in turn

protected:
    Engine::TestEngine& Host() override { return *engine; }
};

bool Interactable(const Engine::Ref<Engine::Button>& button)
{
    const Engine::Button* held = button.Get();
    return held != nullptr && held->gameObject().activeInHierarchy() && held->interactable;
}

TEST(MediatedRewardedVideo, TheWinScreensVideoIsTheNetworksSimulatedAdWatchedToTheEndAndItTriplesTheHaul)
{
    MediatedRun run;
    ASSERT_TRUE(run.UntilStage(0, 20)) << run.engine->Log().Dump();
    ASSERT_TRUE(run.Tap("Shelf Starter"));
    ASSERT_TRUE(run.Press("10"));
    ASSERT_TRUE(run.UntilStage(1));
    ASSERT_TRUE(run.Press("Select"));
    ASSERT_TRUE(run.UntilStage(Game::SimpleStageManager::kPackOpeningStage));
    ASSERT_TRUE(run.Drag("FullCardPack", {0, -0.35f}));
    ASSERT_TRUE(run.UntilStage(3));
    run.Wait(0.75);
    for (int swipe = 0; swipe < 5; ++swipe)
        ASSERT_TRUE(run.Drag("Card", {0.3f, 0.12f}));
    ASSERT_TRUE(run.Press("Continue"));
    run.CloseAnAdThatCoversTheScreen();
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
    ASSERT_TRUE(run.RunUntil([&run] { return run.network->IsAdShowing(); }, 2));
    EXPECT_TRUE(App::TextShown("Reward in 5"));
    EXPECT_FALSE(App::FindVisibleButton("Collect").has_value());  // the ad covers the win screen
    run.Wait(DesktopMediationSdk::kCountdownSeconds - 0.5);
    EXPECT_FALSE(App::FindVisibleButton(DesktopMediationSdk::kCloseLabel).has_value());
    EXPECT_TRUE(run.seen.empty());
    ASSERT_TRUE(run.Press(DesktopMediationSdk::kCloseLabel, 2));
    EXPECT_EQ(run.seen, (Strings{std::string("rewarded ") + Game::UIBattleWin::kCollectVideo, "closed"}));

    // A second after the close the video's success pays the haul three times over, less the pack's price.
    ASSERT_TRUE(run.RunUntil([] { return Game::FTUEManager::isFTUEComplete(); }, 5)) << run.engine->Log().Dump();
    EXPECT_EQ(Game::Currencies::money().amount(), before - price + haul * factor);
    for (const Engine::LogEntry& entry : run.engine->Log().Entries()) {
        const bool error = entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception;
        EXPECT_FALSE(error && !App::RunSummary::IsExpectedStartLine(entry)) << entry.message;
    }
}

}  // namespace
