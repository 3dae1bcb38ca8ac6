/*
 * Checks how LevelManager turns an endless level number into one of its scenes and how it swaps
 * those scenes. The fixture registers five level scenes and a VIP scene, so loads run through the
 * engine's scene manager. Level and prestige are set through static calls, while the level list
 * belongs to the manager object. Loads finish in later frames, so the tests step the engine until
 * the callback has run and then look at which scenes are loaded.
 */
#include "game/trade/kit/LevelManager.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::LevelManager;

TEST(LevelManager, TheLevelIsOneUntilStoredUnderItsOwnKey)
{
    Engine::TestEngine engine;
    EXPECT_EQ(LevelManager::level(), 1);
    // The keys differ only in their first letter, so a lookup that ignored case would read 7 here.
    Engine::PlayerPrefs::SetInt("Level", 7);  // the event hub's level, another counter
    EXPECT_EQ(LevelManager::level(), 1);
    Engine::PlayerPrefs::SetInt("level", 4);
    EXPECT_EQ(LevelManager::level(), 4);
}

class LevelManagerTest : public testing::Test {
protected:
    LevelManagerTest()
    {
        // Names start at 0 and level numbers at 1, so level 1 is the scene Level0 and level 5 is
        // Level4.
        for (int i = 0; i < 5; ++i) {
            const std::string name = "Level" + std::to_string(i);
            // The name is captured by value because the loader runs long after this turn of the
            // loop.
            Engine::SceneManager::RegisterScene(name, 10 + i,
                                                [name](Engine::Scene) { Engine::CreateObject(name + " root"); });
            manager.levels.push_back(LevelManager::Level{{"Assets/Scenes/" + name + ".unity"}, 100, 50, name});
        }
        Engine::SceneManager::RegisterScene("Vip", 20, [](Engine::Scene) {});
        manager.vipLevel.scene.scenePath = "Assets/Scenes/Vip.unity";
        // Lets the manager start with its list complete.
        engine.Step();
    }

    [[nodiscard]] static bool Loaded(const char* name) { return Engine::SceneManager::GetSceneByName(name).IsValid(); }

    // Declared before the manager, which is created from it.
    Engine::TestEngine engine;
    LevelManager& manager = engine.CreateObject("Levels").AddComponent<LevelManager>();
};

TEST_F(LevelManagerTest, PrestigeDoublesTheMultiplierAndRaisesTheCost)
{
    EXPECT_EQ(LevelManager::prestigeMultiplier(), 1);
    LevelManager::SetPrestige(3);
    EXPECT_EQ(LevelManager::prestige(), 3);
    // The values fit 2^(prestige - 1): 1 at the start, 4 at prestige 3 and 8 for the one after.
    EXPECT_EQ(LevelManager::prestigeMultiplier(), 4);
    EXPECT_EQ(LevelManager::nextPrestigeMultiplier(), 8);
    EXPECT_EQ(manager.nextPrestigeCost(), 300000);
}

// One level number with the scenes expected for it and its successor; the name ends up in the
// test's name.
struct LevelCase {
    const char* name;
    int level;
    const char* current;
    const char* next;
    // Not subject to the wrap: it holds while the level is below 5, the number of levels, so 5 and
    // 7 give false although a next scene is found.
    bool nextExists;
};

class LevelManagerIndexTest : public LevelManagerTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelManagerIndexTest, TheLevelsRepeatByAPositiveModulo)
{
    // The index is (level - 1) modulo 5, kept positive: 7 gives 6 mod 5 = 1, and 0 gives -1, which
    // becomes 4. For the lowest int the exact result is 1; a subtraction that wrapped around in 32
    // bits would give 2.
    LevelManager::SetLevel(GetParam().level);
    const std::optional<LevelManager::Level> current = manager.currentLevel();
    const std::optional<LevelManager::Level> next = manager.nextLevel();
    // An assertion, because the lines below read through both optionals.
    ASSERT_TRUE(current && next);
    EXPECT_EQ(current->name, GetParam().current);
    EXPECT_EQ(next->name, GetParam().next);
    EXPECT_EQ(manager.nextLevelExists(), GetParam().nextExists);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelManagerIndexTest,
                         testing::Values(LevelCase{"First", 1, "Level0", "Level1", true},
                                         LevelCase{"Last", 5, "Level4", "Level0", false},
                                         LevelCase{"SecondRound", 7, "Level1", "Level2", false},
                                         LevelCase{"Zero", 0, "Level4", "Level0", true},
                                         LevelCase{"Negative", -1, "Level3", "Level4", true},
                                         LevelCase{"Lowest", -2147483647 - 1, "Level1", "Level2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, EachLoadReplacesTheLastLevelSceneAndCallsBackOnce)
{
    int calls = 0;
    manager.LoadCurrentLevel([&] { ++calls; });
    ASSERT_TRUE(engine.RunUntil([&] { return calls == 1; }, 2));
    EXPECT_TRUE(Loaded("Level0"));
    EXPECT_EQ(manager.lastLoadedScene, "Assets/Scenes/Level0.unity");

    LevelManager::SetLevel(2);
    // Adding 10 tells the callbacks apart: 11 means each ran once, while 12 would mean the first
    // ran again.
    manager.LoadCurrentLevel([&] { calls += 10; });
    ASSERT_TRUE(engine.RunUntil([&] { return calls == 11; }, 2));
    EXPECT_FALSE(Loaded("Level0"));
    EXPECT_TRUE(Loaded("Level1"));
    // A few more frames would bring out a late second call.
    engine.StepFrames(5);
    EXPECT_EQ(calls, 11);
}

TEST_F(LevelManagerTest, TheVipLevelIsCurrentWhileLoaded)
{
    bool done = false;
    manager.LoadVIPLevel([&] { done = true; });
    // The flag changes with the request, before the scene is there; the regular load below clears
    // it just as early.
    EXPECT_TRUE(LevelManager::isVIPLevel());
    ASSERT_TRUE(engine.RunUntil([&] { return done; }, 2));
    EXPECT_TRUE(Loaded("Vip"));
    // While the VIP level is on, currentLevel returns it instead of the entry for the stored level
    // number.
    EXPECT_EQ(manager.currentLevel()->scene.scenePath, "Assets/Scenes/Vip.unity");

    done = false;
    manager.LoadCurrentLevel([&] { done = true; });
    EXPECT_FALSE(LevelManager::isVIPLevel());
    ASSERT_TRUE(engine.RunUntil([&] { return done; }, 2));
    EXPECT_FALSE(Loaded("Vip"));
    EXPECT_TRUE(Loaded("Level0"));
}

TEST_F(LevelManagerTest, TwoLoadsInARowLeaveOnlyTheSecondScene)
{
    int first = 0;
    int second = 0;
    manager.LoadCurrentLevel([&] { ++first; });
    // No frame has run since the first request, so the two loads overlap.
    LevelManager::SetLevel(3);
    manager.LoadCurrentLevel([&] { ++second; });
    ASSERT_TRUE(engine.RunUntil([&] { return second == 1; }, 2));
    // The overtaken load still reports back once, although its scene does not stay.
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(Loaded("Level0"));
    EXPECT_TRUE(Loaded("Level2"));
}

TEST_F(LevelManagerTest, WithoutLevelsNothingLoads)
{
    manager.levels.clear();
    EXPECT_FALSE(manager.currentLevel());
    EXPECT_FALSE(manager.nextLevel());
    bool called = false;
    manager.LoadCurrentLevel([&] { called = true; });
    engine.StepFrames(5);
    // With no level to load the callback is dropped, so a caller must not wait for it.
    EXPECT_FALSE(called);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning, LevelManager::kNoLevels)) << engine.Log().Dump();
}

TEST_F(LevelManagerTest, AManagerDestroyedDuringALoadCallsNothingBack)
{
    bool called = false;
    manager.LoadCurrentLevel([&] { called = true; });
    // The callback belongs to the manager and goes with it, but the scene load is the engine's and
    // finishes. The manager reference must not be used after this.
    Engine::DestroyImmediate(manager.gameObject());  // before the load's frame
    engine.StepFrames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Loaded("Level0"));  // the load itself goes on
}

}  // namespace
