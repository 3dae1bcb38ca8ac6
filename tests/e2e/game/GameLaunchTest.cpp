#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/OutsideServers.h"
#include "app/Scenes.h"
#include "device/DesktopRemoteConfig.h"
#include "device/FakeRemoteConfig.h"
#include "device/android/LocalNotifications.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/math/Color32.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"
#include "game/cards/booster/SelectableCardPacketDisplay.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/cards/viewer/UIViewCardsScreen.h"
#include "game/foundation/launch/AppLaunchController.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/e2e/game/ScreenPlayer.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/TestEngine.h"

namespace {

// The picture of the frame drawn now shows a revealed card in the viewer: the light face (its cream and the white
// behind the picture) covers much of the screen's middle, on the viewer's backdrop (0.11, 0.16, 0.2).
void ExpectARevealedCard()
{
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    ASSERT_TRUE(Engine::FrameRenderer::EnableOffscreen(width, height));
    Engine::FrameRenderer::RenderFrame();
    int light = 0;
    int backdrop = 0;
    int samples = 0;
    for (int y = height / 8; y < height * 7 / 8; y += height / 40) {
        for (int x = width / 16; x < width * 15 / 16; x += width / 24) {
            const std::optional<Engine::Color32> pixel = Engine::FrameRenderer::ReadPixel(x, y);
            ASSERT_TRUE(pixel.has_value());
            ++samples;
            light += pixel->r > 215 && pixel->g > 210 && pixel->b > 190 ? 1 : 0;
            backdrop += std::abs(pixel->r - 28) <= 4 && std::abs(pixel->g - 41) <= 4 && std::abs(pixel->b - 51) <= 4;
        }
    }
    Engine::FrameRenderer::Disable();
    EXPECT_GT(light, samples / 5);
    EXPECT_GT(backdrop, samples / 4);
}

using Engine::LogType;
using Engine::SceneManager;
using Game::GlobalScene;
using Game::SimpleStageManager;
using Strings = std::vector<std::string>;

constexpr const char* kTimeOutLine = "ALC: Failed to load remote config in time, going to game";

// One launch of the program in a test engine: its types, hooks and scenes, the outside-server stand-ins on
// loopback, and stubs of the libraries above the foundation (the loading overlays, the tutorial, the card game),
// which record what the scene flow asks of them until the program's own libraries take their hooks as they wake.
// With `lateFrames` the remote-configuration client is a fake that reports its start only after that many frames, so
// remote configuration misses the launch.
class ProgramRun final : public E2e::ScreenPlayer {
public:
    explicit ProgramRun(std::optional<int> lateFrames = std::nullopt)
    {
        E2e::RegisterProgramTypes();
        engine.emplace();
        E2e::InstallProgramHooks();
        servers.emplace();
        if (lateFrames) {
            late->initializeDelayFrames = *lateFrames;
            Halvern::Firebase::FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(late);
        } else {
            Device::RemoteConfigSource source;
            source.url = servers->RemoteConfigUrl();
            Device::DesktopRemoteConfig::SetSource(source);
        }
        stubs.Install();
        App::RegisterScenes();
        SceneManager::sceneLoaded.Connect([this](Engine::Scene scene, Engine::LoadSceneMode) {
            loads.push_back(scene.name());
            if (scene.name() == App::SceneNames::kGame) gameLoadedAt = Engine::Time::time();
        });
        SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
    }
    ~ProgramRun() { engine.reset(); }  // the engine goes before the servers it talks to

    /// Return the titles of the scheduled notifications, in order.
    static Strings Scheduled()
    {
        Strings titles;
        for (const auto& scheduled : Device::Android::LocalNotifications::Get()->ScheduledNotifications())
            titles.push_back(scheduled.notification.title);
        return titles;
    }

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    std::shared_ptr<Device::FakeRemoteConfig> late = std::make_shared<Device::FakeRemoteConfig>();
    GameTests::HigherLibrariesStub stubs;  // the game scene's level complete screen takes the overlays' place
    Strings overlay;                       // what the loading overlay showed, in turn
    Strings loads;
    double gameLoadedAt = -1;

protected:
    Engine::TestEngine& Host() override { return *engine; }

    // Note what the loading overlay shows now, when that changed.
    void Watch() override
    {
        const std::optional<std::string> shown = E2e::LoadingOverlayShows();
        if (shown && (overlay.empty() || overlay.back() != *shown)) overlay.push_back(*shown);
    }
};

TEST(GameLaunch, OnTimeToTheShopThroughTheTradeAndBackWithARetryAndTheReminders)
{
    ProgramRun run;
    ASSERT_TRUE(run.UntilStage(0)) << run.engine->Log().Dump();
    EXPECT_EQ(run.loads, (Strings{"Launch", "Game", "ShopGame"}));
    EXPECT_NEAR(run.gameLoadedAt, 2.3, 0.1);  // asked at 1.3 s, ready, then the bar's second
    EXPECT_EQ(Game::AppLaunchController::currentSession(), 1);
    EXPECT_FALSE(run.engine->Log().Contains(LogType::Log, kTimeOutLine));
    EXPECT_EQ(run.overlay, (Strings{"Loading", "hidden"}));
    EXPECT_TRUE(run.stubs.calls.empty());
    GlobalScene& root = *GlobalScene::instance;

    // The shop shows its shelves with their prices; a tap on the cheapest selects it, and its price on the buy button
    // buys it.
    ASSERT_TRUE(run.Tap("Shelf Starter"));
    EXPECT_EQ(Engine::GameObject::Find("Shelf Starter")->GetComponent<Game::CardPacketDisplay>()->uiPrice->text, "10");
    EXPECT_EQ(Engine::GameObject::Find("Shelf Diamond")->GetComponent<Game::CardPacketDisplay>()->uiPrice->text,
              "7.5k");
    ASSERT_TRUE(run.Press("10"));
    SimpleStageManager& runner = *SimpleStageManager::instance;
    ASSERT_TRUE(run.UntilStage(1));
    EXPECT_EQ(Game::CardGameManager::selectedPrice(), 10);
    // The booster pick's box holds the bought shelf's boosters; nothing flies across the cut.
    const Game::SelectableCardPacketDisplay& box = *Game::SelectableCardPacketDisplay::instance;
    ASSERT_EQ(box.availableCardPacks.size(), 1u);
    EXPECT_EQ(box.availableCardPacks[0].id, "Starter");
    for (const auto& booster : box.cards)
        EXPECT_EQ(booster->metaData ? booster->metaData->id : "", "Starter");
    EXPECT_TRUE(runner.objectTransitions.empty());

    // A pause on the way queues the reminders; coming back cancels them.
    Engine::SendApplicationPause(true);
    EXPECT_EQ(ProgramRun::Scheduled(), Strings{"Your packs are waiting"});
    Engine::SendApplicationPause(false);
    EXPECT_TRUE(ProgramRun::Scheduled().empty());

    ASSERT_TRUE(run.Press("Select"));
    EXPECT_EQ(Game::CardGameManager::selectedPacket()->id, "Starter");
    EXPECT_EQ(Game::CardGameManager::cards().size(), 6u);
    // The player tears the pack open; the viewer follows 1.5 s later.
    ASSERT_TRUE(run.UntilStage(SimpleStageManager::kPackOpeningStage));
    const std::size_t errors = run.engine->Log().Count(LogType::Error);  // the framework's start logs some by design
    ASSERT_TRUE(run.Drag("FullCardPack", {0, -0.35f}));
    const double openedAt = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(run.UntilStage(3));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - openedAt, 1.5, 0.05);
    EXPECT_EQ(run.engine->Log().Count(LogType::Error), errors) << run.engine->Log().Dump();
    // The first card shows at once; once the rest of the pack is bound, 0.7 s later, a swipe each brings the others.
    const Engine::Text& cardNumber = *Game::UIViewCardsScreen::instance->cardNumberCurrent;
    EXPECT_EQ(cardNumber.text, "1");
    const double viewerFrom = Engine::Time::realtimeSinceStartup();
    ASSERT_FALSE(run.RunUntil([] { return false; }, 0.75));
    for (int swipe = 2; swipe <= 6; ++swipe) {
        ASSERT_TRUE(run.Drag("Card", {0.3f, 0.12f}));
        EXPECT_EQ(cardNumber.text, std::to_string(swipe));
    }
    EXPECT_GT(Engine::Time::realtimeSinceStartup() - viewerFrom, 0.7);
    ExpectARevealedCard();
    run.stubs.calls.clear();
    ASSERT_TRUE(run.Press("Continue"));
    // The stage is left 0.2 s after the press, behind the partner search (fake multiplayer, shipped).
    const double pressedAt = Engine::Time::realtimeSinceStartup();
    run.overlay.clear();
    ASSERT_TRUE(run.RunUntil([&] { return !run.overlay.empty() && run.overlay.back() != "hidden"; }, 1));
    EXPECT_EQ(run.overlay.back(), "Finding Trade Partner...");
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - pressedAt, 0.2, 0.04);
    const double searchFrom = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(run.RunUntil([&] { return run.overlay.back() != "Finding Trade Partner..."; }, 3));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - searchFrom, 2.0, 0.1);
    EXPECT_EQ(run.overlay.back().rfind("partner ", 0), 0u) << run.overlay.back();
    ASSERT_TRUE(run.RunUntil([&] { return root.lastLoadedScene == GlobalScene::kTradeScene; }, 8));
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - searchFrom, 6.0, 0.15);
    run.Frame();
    EXPECT_EQ(run.overlay.back(), "hidden");  // the trade placeholder hides the overlay

    ASSERT_TRUE(run.Press("Collect"));
    ASSERT_TRUE(run.UntilStage(0));
    EXPECT_EQ(root.lastLoadedScene, GlobalScene::kShopScene);

    // The pack-opening retry of the card viewer re-enters the shop at the pack opening, where the card game rolls
    // the same pack again.
    const std::vector<std::shared_ptr<Game::CardInstanceData>> opened = Game::CardGameManager::cardsData();
    run.stubs.calls.clear();
    run.overlay.clear();
    GlobalScene::SetPackOpenRetry(true);
    root.GoToShop();
    ASSERT_TRUE(run.UntilStage(SimpleStageManager::kPackOpeningStage));
    EXPECT_EQ(run.overlay, (Strings{"Loading", "hidden"}));
    EXPECT_EQ(Game::CardGameManager::selectedPacket()->id, "Starter");
    ASSERT_EQ(Game::CardGameManager::cardsData().size(), 6u);
    EXPECT_NE(Game::CardGameManager::cardsData(), opened);
    ASSERT_TRUE(run.RunUntil([] { return App::FindVisibleObject("FullCardPack").has_value(); }, 2));
    EXPECT_EQ(run.loads, (Strings{"Launch", "Game", "ShopGame", "TradingGame", "ShopGame", "ShopGame"}));

    // Quitting queues the next reminder of the rotation.
    Engine::SendApplicationQuit();
    EXPECT_EQ(ProgramRun::Scheduled(), Strings{"A trader wants your cards"});
    EXPECT_EQ(run.engine->Log().Count(LogType::Exception), 0u) << run.engine->Log().Dump();
}

TEST(GameLaunch, LateRemoteConfigurationTimesOutAndTheGameSceneLoadsOnce)
{
    ProgramRun run(600);  // the client reports its start 10 s in
    ASSERT_TRUE(run.UntilStage(0, 14)) << run.engine->Log().Dump();
    EXPECT_NEAR(run.gameLoadedAt, 6.5, 0.1);
    EXPECT_TRUE(run.engine->Log().Contains(LogType::Log, kTimeOutLine));
    ASSERT_TRUE(run.RunUntil([&] { return run.late->IsRemoteConfigInitialized(); }, 6));
    run.engine->StepFrames(120);
    EXPECT_EQ(run.loads, (Strings{"Launch", "Game", "ShopGame"}));
    EXPECT_EQ(Game::AppLaunchController::currentSession(), 0);
}

}  // namespace
