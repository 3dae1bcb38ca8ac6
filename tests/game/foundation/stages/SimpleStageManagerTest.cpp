/*
 * Runs the shop's stage sequence inside a real scene load and follows it from the first stage to
 * the trade scene. Loading the shop scene builds the runner and its stages, and the runner's first
 * frame enters a stage; `ProgressStage` then hides one stage, shows the next and carries marked
 * objects across. After the last stage it hands over to the root object, either at once or after a
 * fake partner search. Recording stages count their starts and the stub logs overlay calls in
 * order. Settings such as `sceneIndex`, the retry flag and the remote parameter are put in place
 * before `LoadShop`.
 */
#include "game/foundation/stages/SimpleStageManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/math/Vector3.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/minigames/MiniGameObjectTransition.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::SceneManager;
using Game::GlobalScene;
using Game::RemoteParameterManager;
using Game::SimpleStageManager;
using GameTests::CallLog;
using GameTests::RecordingStage;

// Valid stage indices are 0 to 3, and three progress calls lead from the first stage to the last.
constexpr int kStages = 4;

// The persistent root over a shop scene of four recording stages. Stage 0 holds the carried "Pack" (to stage 1's
// "Slot") and a hidden marked object that must stay behind; the trade scene is empty.
class SimpleStageManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        stub.Install();
        // Registering just stores the builder. It runs when the scene is loaded, so a test can
        // still change `sceneIndex` until it calls `LoadShop`.
        SceneManager::RegisterScene(GlobalScene::kShopScene, 0, [this](Engine::Scene) { BuildShop(); });
        SceneManager::RegisterScene(GlobalScene::kTradeScene, 1, [](Engine::Scene) { Engine::CreateObject("Table"); });
        // The hand-over test reaches this entry by its index 0 and overwrites its flag, so it has
        // to stay first in the list.
        parameters.remoteParameters.push_back(
            {"useFakeMultiplayer", "useFakeMultiplayer", RemoteParameterManager::ConfigType::BOOL, "", 0, 0, true});
    }

    void BuildShop()
    {
        auto& runner = Engine::CreateObject("SimpleStageManager").AddComponent<SimpleStageManager>();
        runner.currentStageIndex = sceneIndex;
        for (int i = 0; i < kStages; ++i) {
            const std::string name = "Stage" + std::to_string(i);
            auto& logic = Engine::CreateObject(name + "Logic").AddComponent<RecordingStage>();
            // The roots start inactive, so a stage reported as shown was shown by the runner.
            GameObject& root = Engine::CreateObject(name, false);
            runner.shopStages.push_back({logic, root});
        }
        GameObject& stage0 = runner.shopStages[0].stageScene.Get()->transform().gameObject();
        GameObject& pack = Engine::CreateObject("Pack");
        pack.transform().SetParent(&stage0.transform());
        // The path begins with the old stage's name although "Slot" lives under stage 1: the carry
        // looks for the rest of the path below the new root.
        pack.AddComponent<Game::MiniGameObjectTransition>().targetObject = "Stage0/Slot";
        // Carries the same marker and target as "Pack" and differs in being inactive, so that
        // alone must keep it out of the carry.
        GameObject& hidden = Engine::CreateObject("Hidden", false);
        hidden.transform().SetParent(&stage0.transform());
        hidden.AddComponent<Game::MiniGameObjectTransition>().targetObject = "Stage0/Slot";
        GameObject& slot = Engine::CreateObject("Slot");
        slot.transform().SetParent(&runner.shopStages[1].stageScene->transform());
    }

    // Create the root and step until the shop is in and its runner has entered its first stage.
    SimpleStageManager& LoadShop()
    {
        root = &engine.CreateObject("GlobalScene").AddComponent<GlobalScene>();
        // `Stage` dereferences the runner instance, so the instance is tested first. Two counters
        // are summed because a normal start enters stage 0 and a retry enters stage 2.
        EXPECT_TRUE(
            engine.RunUntil([] { return SimpleStageManager::instance && Stage(0).starts + Stage(2).starts > 0; }, 1.0));
        return *SimpleStageManager::instance;
    }

    // The cast holds because `BuildShop` gives all its stages a `RecordingStage`. It needs a
    // loaded shop and an index below `kStages`.
    [[nodiscard]] static RecordingStage& Stage(int index)
    {
        return static_cast<RecordingStage&>(*SimpleStageManager::instance->shopStages[index].stageManager);
    }
    [[nodiscard]] static std::vector<bool> Shown()
    {
        std::vector<bool> shown;
        for (const auto& stage : SimpleStageManager::instance->shopStages)
            shown.push_back(stage.stageScene->activeSelf());
        return shown;
    }

    Engine::TestEngine engine;
    GameTests::HigherLibrariesStub stub;
    RemoteParameterManager& parameters =
        engine.CreateObject("RemoteParameterManager").AddComponent<RemoteParameterManager>();
    GlobalScene* root = nullptr;
    int sceneIndex = 0;
};

TEST_F(SimpleStageManagerTest, FirstFrameHidesTheOverlayAndStartsTheSceneStage)
{
    SimpleStageManager& runner = LoadShop();
    EXPECT_EQ(runner.currentStageIndex, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Stage(0).starts, 1);
    // The log is compared in order: the overlay goes up for the load and comes down when the first
    // stage starts.
    EXPECT_EQ(stub.calls, (CallLog{"ShowLoading(true)", "ShowLoading(false)"}));
    EXPECT_TRUE(SimpleStageManager::instance.Is(&runner));
}

TEST_F(SimpleStageManagerTest, RetryEntersThePackOpeningAtOnceAndRollsThePackAgain)
{
    // Set before the load, since the runner reads it as it enters its first stage.
    GlobalScene::SetPackOpenRetry(true);
    SimpleStageManager& runner = LoadShop();
    EXPECT_EQ(runner.currentStageIndex, SimpleStageManager::kPackOpeningStage);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Stage(2).starts, 1);
    EXPECT_EQ(Stage(0).starts + Stage(1).starts, 0);
    // The pack is rolled again while the overlay is still up, before the stage becomes visible.
    EXPECT_EQ(stub.calls, (CallLog{"ShowLoading(true)", "SelectCurrentPacketAgain", "ShowLoading(false)"}));
    // The flag is used up by the entry, so the next load of the shop starts normally.
    EXPECT_FALSE(GlobalScene::packOpenRetry());
}

TEST_F(SimpleStageManagerTest, SceneIndexOutsideTheListFallsBackToTheFirstStage)
{
    // With four stages the highest valid index is 3; the rejected number is expected at the end of
    // the error message.
    sceneIndex = 7;
    SimpleStageManager& runner = LoadShop();
    EXPECT_EQ(runner.currentStageIndex, 0);
    EXPECT_EQ(Stage(0).starts, 1);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, std::string(SimpleStageManager::kBadIndex) + "7"));
}

TEST_F(SimpleStageManagerTest, ProgressCarriesTheActiveMarkedObjectOntoItsCounterpart)
{
    SimpleStageManager& runner = LoadShop();
    // Held through a `Ref` because landing destroys the pack, which the test checks further down.
    Engine::Ref<GameObject> pack(*GameObject::Find("Pack"));
    // The object is inactive and below a stage root, so it is looked up through its parent, and a
    // missing one ends the test at the assertion below.
    GameObject* hidden = runner.shopStages[0].stageScene->transform().Find("Hidden") != nullptr
                             ? &runner.shopStages[0].stageScene->transform().Find("Hidden")->gameObject()
                             : nullptr;
    ASSERT_NE(hidden, nullptr);
    runner.ProgressStage();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Stage(1).starts, 1);
    ASSERT_EQ(runner.objectTransitions.size(), 1u);  // the marker on the inactive object is not collected
    EXPECT_EQ(pack->transform().parent(), &runner.shopStages[1].stageScene->transform());
    EXPECT_EQ(hidden->transform().parent(), &runner.shopStages[0].stageScene->transform());
    Engine::Transform& slot = *runner.shopStages[1].stageScene->transform().Find("Slot");
    // The slot is hidden while the pack is on its way, so the two are not visible together.
    EXPECT_FALSE(slot.gameObject().activeSelf());

    engine.StepFrames(36);  // 0.6 s: the flight of 0.5 s has landed
    EXPECT_FALSE(pack);
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_TRUE(runner.objectTransitions.empty());
}

TEST_F(SimpleStageManagerTest, CarriedObjectWithoutCounterpartIsShownInPlaceAndNoLongerTracked)
{
    SimpleStageManager& runner = LoadShop();
    GameObject& pack = *GameObject::Find("Pack");
    // Changed after loading but before progressing, which works because the target path is read
    // when the carry begins.
    pack.GetComponent<Game::MiniGameObjectTransition>()->targetObject = "Stage0/Nowhere";
    const Engine::Vector3 before = pack.transform().position();
    runner.ProgressStage();
    EXPECT_TRUE(runner.objectTransitions.empty());
    EXPECT_TRUE(pack.activeSelf());
    EXPECT_EQ(pack.transform().parent(), &runner.shopStages[1].stageScene->transform());
    EXPECT_EQ(pack.transform().position(), before);
    // The slot was not matched by this target, so nothing may hide it.
    EXPECT_TRUE(runner.shopStages[1].stageScene->transform().Find("Slot")->gameObject().activeSelf());
    // One second is well past the usual flight of 0.5 s, so a late removal of the pack would show.
    engine.StepFrames(60);
    EXPECT_NE(GameObject::Find("Pack"), nullptr);
}

struct HandOverCase {
    const char* name;
    bool fakeMultiplayer;
    double timeScale;
    bool ftueComplete;
    CallLog calls;  ///< What the last stage's progress asks of the overlays and the tutorial.
};

class SimpleStageManagerHandOverTest : public SimpleStageManagerTest,
                                       public testing::WithParamInterface<HandOverCase> {};

TEST_P(SimpleStageManagerHandOverTest, LastStageHandsOverToTheTradeOnce)
{
    const HandOverCase& row = GetParam();
    parameters.remoteParameters[0].boolValue = row.fakeMultiplayer;
    stub.ftueComplete = row.ftueComplete;
    SimpleStageManager& runner = LoadShop();
    // Set after loading, so the paused row tests the hand-over under a stopped clock and not the
    // scene load.
    Engine::Time::timeScale = row.timeScale;
    // Three steps from stage 0 end on stage 3, the last one, without handing over yet.
    for (int i = 0; i < kStages - 1; ++i)
        runner.ProgressStage();
    // Drops the overlay calls made while loading, so the log holds what the final progress calls
    // ask for.
    stub.calls.clear();
    runner.ProgressStage();
    runner.ProgressStage();  // a double-pressed continue
    // Each expected entry appears once although two calls were made, so the second press asked for
    // nothing.
    EXPECT_EQ(stub.calls, row.calls);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Log, SimpleStageManager::kPastTheEnd));

    if (row.fakeMultiplayer) {
        engine.StepFrames(350);  // 5.83 s of real time: still searching
        EXPECT_FALSE(root->isSwitching());
        // A third press, now while the search is waiting; it must not start the switch early, so
        // the shop is still the last loaded scene.
        runner.ProgressStage();  // during the partner search
        EXPECT_EQ(root->lastLoadedScene, GlobalScene::kShopScene);
        engine.StepFrames(20);  // 6.17 s
        // The switch may already have finished within these 20 frames, so either state counts as
        // started.
        EXPECT_TRUE(root->isSwitching() || root->lastLoadedScene == GlobalScene::kTradeScene);
    } else {
        EXPECT_TRUE(root->isSwitching());
    }
    ASSERT_TRUE(engine.RunUntil([&] { return !root->isSwitching(); }, 1.0));
    EXPECT_EQ(root->lastLoadedScene, GlobalScene::kTradeScene);
    // This message would mean that a repeated press had asked the root for the trade scene a
    // second time.
    EXPECT_FALSE(engine.Log().Contains(Engine::LogType::Log, std::string(GlobalScene::kSwitchIgnored) + "GoToTrade"));
}

// The paused row expects the same calls and timing as the unpaused one, so the partner search has
// to run on real time. In the tutorial row the intro stage is set before the overlay appears.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimpleStageManagerHandOverTest,
    testing::Values(HandOverCase{"FakeMultiplayer", true, 1.0, true, {"ShowLoadingOpponent(2)"}},
                    HandOverCase{"FakeMultiplayerWhilePaused", true, 0.0, true, {"ShowLoadingOpponent(2)"}},
                    HandOverCase{"Loading", false, 1.0, true, {"ShowLoading(true)"}},
                    HandOverCase{"TutorialFirst", true, 1.0, false, {"SetIntroStage", "ShowLoadingOpponent(2)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
