/*
 * Checks when scene loads and unloads take effect, which scene is active afterwards and in what
 * order hooks and events fire. SetUp registers four scenes whose builders each make one root
 * object with a Marker on it. Markers and the sceneLoaded handler append to one shared log, while
 * LoadedNames shows which scenes are present. A request only queues the work, so the tests step
 * the engine before they look for its effect.
 */
#include "engine/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LoadSceneMode;
using Engine::SceneManager;

class Marker : public Engine::Behaviour {
public:
    // Set by the scene builder after AddComponent has returned, yet Awake dereferences it. That
    // works because Awake waits until the builder is through.
    std::shared_ptr<std::vector<std::string>> log;

protected:
    void Awake() override { log->push_back(gameObject().name + ".Awake"); }
    void Start() override { log->push_back(gameObject().name + ".Start"); }
    void OnDestroy() override { log->push_back(gameObject().name + ".OnDestroy"); }
};

class SceneManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (std::string name : {"Launch", "Game", "Shop", "Trade"}) {
            // The index follows the list order: Launch 0, Game 1, Shop 2, Trade 3. The name is
            // captured by value, since the loop variable is gone when the builder runs.
            SceneManager::RegisterScene(name, index++, [this, name](Engine::Scene) {
                Engine::CreateObject(name + "Root").AddComponent<Marker>().log = log;
            });
        }
        SceneManager::sceneLoaded.Connect(
            [this](Engine::Scene scene, LoadSceneMode) { log->push_back("loaded " + scene.name()); });
    }

    std::vector<std::string> LoadedNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i).name());
        return names;
    }

    Engine::TestEngine engine;
    // Each Marker shares ownership, so a Marker that outlives this member, which is destroyed
    // before engine, can still write to the log.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    int index = 0;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAfterAtLeastOneFrame)
{
    auto load = SceneManager::LoadSceneAsync("Launch");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone());
    engine.Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Launch"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Launch");
    // One step covers it all, with the sceneLoaded event between Awake and Start.
    EXPECT_EQ(*log, (std::vector<std::string>{"LaunchRoot.Awake", "loaded Launch", "LaunchRoot.Start"}));

    // Build index 1 is "Game" by the order in SetUp.
    SceneManager::LoadSceneAsync(1);
    engine.Step();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
    // Entries 0 to 2 came from loading Launch, so the old scene's OnDestroy is logged ahead of
    // anything from Game.
    EXPECT_EQ(log->at(3), "LaunchRoot.OnDestroy");
}

TEST_F(SceneManagerTest, AdditiveLoadHeldAtNinetyPercentUntilActivationIsAllowed)
{
    SceneManager::LoadSceneAsync("Game");
    engine.Step();
    auto shop = SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
    // Has to be cleared before the next step, which would otherwise finish the load.
    shop->allowSceneActivation = false;
    int completions = 0;
    shop->completed.Connect([&](Engine::AsyncOperation&) { ++completions; });
    engine.StepFrames(3);
    // Holds at 0.9 however many frames pass, and the scene is not listed meanwhile.
    EXPECT_FLOAT_EQ(shop->progress(), 0.9f);
    EXPECT_FALSE(shop->isDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));

    shop->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(shop->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game", "Shop"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");  // additive loads leave the active scene

    auto unload = SceneManager::UnloadSceneAsync("Shop");
    ASSERT_NE(unload, nullptr);
    // The unload has been requested but not yet carried out, so the scene can still be found and
    // its root taken.
    Engine::Ref<Engine::GameObject> shopRoot(SceneManager::GetSceneByName("Shop").GetRootGameObjects().front());
    engine.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(shopRoot);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));
}

// Requests complete in the order they were made. Trade has no hold of its own, yet it waits for
// Shop, and one step finishes both once Shop is released.
TEST_F(SceneManagerTest, AHeldLoadHoldsTheRequestsBehindIt)
{
    SceneManager::LoadSceneAsync("Game");
    engine.Step();
    auto shop = SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
    shop->allowSceneActivation = false;
    auto trade = SceneManager::LoadSceneAsync("Trade", LoadSceneMode::Additive);
    engine.StepFrames(2);
    EXPECT_FALSE(trade->isDone());
    shop->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(trade->isDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game", "Shop", "Trade"}));
}

TEST_F(SceneManagerTest, UnloadErrors)
{
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Shop"), nullptr);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "Scene to unload is invalid"));
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);  // the last one
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One error for each refusal: a scene that is not loaded, the last remaining scene and an
    // unregistered name.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 3u);
}

TEST_F(SceneManagerTest, RepeatedSingleLoadsInOneFrameCollapse)
{
    auto first = SceneManager::LoadSceneAsync("Shop");
    auto second = SceneManager::LoadSceneAsync("Shop");
    // The second request returns the pending operation instead of queuing another, so the scene
    // loads once.
    EXPECT_EQ(first, second);
    engine.Step();
    EXPECT_EQ(std::count(log->begin(), log->end(), "loaded Shop"), 1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadKeepsAnObjectAcrossSingleLoads)
{
    Engine::GameObject& keeper = engine.CreateObject("Keeper");
    Engine::GameObject& child = keeper.CreateChild("Child");
    Engine::DontDestroyOnLoad(keeper);
    SceneManager::LoadSceneAsync("Game");
    engine.Step();
    EXPECT_TRUE(keeper.IsAlive());
    // Only the parent was marked; the child moves along with it, and the path lookup below still
    // reaches it.
    EXPECT_EQ(child.scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Game"}));  // the keep scene is not counted
    EXPECT_EQ(Engine::GameObject::Find("Keeper/Child"), &child);
}

TEST_F(SceneManagerTest, ObjectsMadeInABuilderBelongToTheLoadingScene)
{
    SceneManager::LoadSceneAsync("Game");
    engine.Step();
    SceneManager::LoadSceneAsync("Shop", LoadSceneMode::Additive);
    engine.Step();
    EXPECT_EQ(Engine::GameObject::Find("ShopRoot")->scene().name(), "Shop");
    // Game is still the active scene after the additive load, so an object made outside a builder
    // lands there.
    EXPECT_EQ(engine.CreateObject("Later").scene().name(), "Game");
}

}  // namespace
