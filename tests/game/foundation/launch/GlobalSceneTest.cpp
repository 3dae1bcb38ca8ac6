/*
 * These tests drive `GlobalScene` frame by frame in a `TestEngine` and watch it swap the shop and
 * trade scenes. The fixture registers both content scenes, and their loads and unloads go into one
 * shared event list, so the list's order shows which came first. A test creates the root, settles
 * its first switch, makes requests and settles again before it compares the events, the overlay
 * calls and the log. A parameterized test runs the SDK poll under two time scales, and the last
 * test checks the static flags across two engines.
 */
#include "game/foundation/launch/GlobalScene.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::SceneManager;
using Game::GlobalScene;
using Strings = std::vector<std::string>;

// The root object of a content scene: records its scene's unload.
class ContentMarker final : public Engine::Behaviour {
public:
    // A share of the fixture's list, set right after the component is added. The fixture's own
    // `events` member is destroyed before its `engine`, so this share keeps the list alive for a
    // marker that is destroyed during the engine's teardown.
    std::shared_ptr<Strings> events;

protected:
    void OnDestroy() override { events->push_back("unloaded " + gameObject().name); }
};

// The game scene's root beside two content scenes that record their loads and unloads.
class GlobalSceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        stub.Install();
        int index = 0;
        for (const char* name : {GlobalScene::kShopScene, GlobalScene::kTradeScene}) {
            // `name` is captured by value because the builder runs later, at each load, when the
            // loop variable is gone.
            SceneManager::RegisterScene(name, index++, [this, name](Engine::Scene) {
                Engine::CreateObject(name).AddComponent<ContentMarker>().events = events;
            });
        }
        // Loads go into the same list as the markers' unloads, which is what lets a test check the
        // order between the two.
        SceneManager::sceneLoaded.Connect(
            [this](Engine::Scene scene, Engine::LoadSceneMode) { events->push_back("loaded " + scene.name()); });
    }

    // Create the root; it wakes in the next frame.
    GlobalScene& CreateRoot()
    {
        GlobalScene& root = engine.CreateObject("GlobalScene").AddComponent<GlobalScene>();
        engine.Step();
        return root;
    }

    // Step until the root's switch is over.
    void Settle(GlobalScene& root)
    {
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // test's later checks still run. The limit is one second of frames.
        ASSERT_TRUE(engine.RunUntil([&] { return !root.isSwitching(); }, 1.0));
    }

    [[nodiscard]] static Strings ContentScenes()
    {
        Strings names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) {
            const std::string name = SceneManager::GetSceneAt(i).name();
            // Other scenes are skipped, so the result holds just the content scenes that are
            // loaded, in the scene manager's order.
            if (name == GlobalScene::kShopScene || name == GlobalScene::kTradeScene) names.push_back(name);
        }
        return names;
    }

    Engine::TestEngine engine;
    GameTests::HigherLibrariesStub stub;
    std::shared_ptr<Strings> events = std::make_shared<Strings>();
};

TEST_F(GlobalSceneTest, CreationShowsTheOverlaySetsFirstPlayAndLoadsTheShop)
{
    GlobalScene& root = CreateRoot();
    EXPECT_TRUE(GlobalScene::instance.Is(&root));
    EXPECT_TRUE(GlobalScene::firstPlay());
    EXPECT_EQ(stub.calls, GameTests::CallLog{"ShowLoading(true)"});
    // One frame after creation the overlay is up but the shop is still loading, so no scene name
    // is stored yet.
    EXPECT_EQ(root.lastLoadedScene, "");
    Settle(root);
    EXPECT_EQ(root.lastLoadedScene, GlobalScene::kShopScene);
    EXPECT_EQ(*events, Strings{"loaded ShopGame"});
    EXPECT_EQ(stub.calls.size(), 1u);  // the routine never hides the overlay
}

TEST_F(GlobalSceneTest, GoToShopFromTheTradeUnloadsBeforeItLoadsAndIgnoresRequestsMeanwhile)
{
    GlobalScene& root = CreateRoot();
    Settle(root);
    root.GoToTrade();
    Settle(root);
    ASSERT_EQ(ContentScenes(), Strings{GlobalScene::kTradeScene});
    // Both records are emptied once the trade has settled, so what follows belongs to the switch
    // back to the shop alone.
    events->clear();
    stub.calls.clear();

    root.GoToShop();
    EXPECT_EQ(stub.calls, GameTests::CallLog{"ShowLoading(true)"});
    root.GoToShop();                   // a double collect
    root.GoToTrade();                  // a late timer
    EXPECT_EQ(stub.calls.size(), 1u);  // the ignored requests change no overlay
    // The stored name must stay on the trade scene for as long as the switch runs; it changes no
    // later than the switch ends.
    while (root.isSwitching()) {
        EXPECT_EQ(root.lastLoadedScene, GlobalScene::kTradeScene) << "until the shop is in";
        engine.Step();
    }
    EXPECT_EQ(root.lastLoadedScene, GlobalScene::kShopScene);
    EXPECT_EQ(*events, (Strings{"unloaded TradingGame", "loaded ShopGame"}));
    EXPECT_EQ(ContentScenes(), Strings{GlobalScene::kShopScene});
    EXPECT_TRUE(GlobalScene::instance.Is(&root));
    // Each ignored request logs the prefix and its own method name, in the order of the calls.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Log),
              (Strings{std::string(GlobalScene::kSwitchIgnored) + "GoToShop",
                       std::string(GlobalScene::kSwitchIgnored) + "GoToTrade"}));
    // Further frames show that the ignored trade request was dropped and not queued for after the
    // switch.
    engine.StepFrames(10);
    EXPECT_EQ(ContentScenes(), Strings{GlobalScene::kShopScene});
}

TEST_F(GlobalSceneTest, RequestsAfterASwitchEndedAreTakenAgain)
{
    GlobalScene& root = CreateRoot();
    Settle(root);
    for (int i = 0; i < 3; ++i) {
        root.GoToTrade();
        Settle(root);
        root.GoToShop();
        Settle(root);
    }
    EXPECT_EQ(ContentScenes(), Strings{GlobalScene::kShopScene});
    // An ignored request would leave a log line, so an empty log shows that the six requests were
    // all taken.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Log), 0u);
}

// The poll must keep real time, so the same frame counts have to hold with game time running and
// with it stopped at 0.
struct PollCase {
    const char* name;
    double timeScale;
};

class GlobalScenePollTest : public GlobalSceneTest, public testing::WithParamInterface<PollCase> {};

TEST_P(GlobalScenePollTest, PollsTheSdkEveryFiveRealSecondsUntilItsInitializationBegan)
{
    // The fake must be in place before the root wakes, or the first poll would not reach it.
    auto sdk = Lx::FakeLxSDK::Install();
    Engine::Time::timeScale = GetParam().timeScale;
    CreateRoot();
    engine.Step();  // the first frame: the first poll
    EXPECT_EQ(sdk->startCalls, 1);
    // At 60 frames a second, the frame in `CreateRoot`, if it starts no wait, leaves the step
    // above and these 290 as 291 / 60 = 4.85 s; twenty more make 311 / 60 = 5.18 s, past the
    // five-second mark.
    engine.StepFrames(290);  // 4.85 s
    EXPECT_EQ(sdk->startCalls, 1);
    engine.StepFrames(20);  // 5.18 s
    EXPECT_EQ(sdk->startCalls, 2);

    sdk->BeginInitialization();
    engine.StepFrames(1200);  // 20 s more: the poll due at 10 s sees the flag and schedules nothing more
    EXPECT_EQ(sdk->startCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GlobalScenePollTest,
                         testing::Values(PollCase{"Running", 1.0}, PollCase{"Paused", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalSceneFlags, AreClearWithTheNextEngine)
{
    {
        Engine::TestEngine engine;
        GlobalScene::SetPackOpenRetry(true);
        GlobalScene::SetFirstPlay(true);
    }
    Engine::TestEngine engine;
    EXPECT_FALSE(GlobalScene::packOpenRetry());
    EXPECT_FALSE(GlobalScene::firstPlay());
}

}  // namespace
