/*
 * Checks how a manager singleton settles on one component: a set instance wins, a single active
 * one in the scene is adopted and renamed, several are all destroyed for a new one, and none leads
 * to one made on demand. Scene changes tell the created manager, which persists, from the adopted
 * one, which goes with its scene.
 */
#include "game/foundation/singletons/SafeInstancedManagerComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

class Database final : public Game::SafeInstancedManagerComponent<Database> {
public:
    static constexpr const char* kTypeName = "Database";
};

class SafeInstancedManagerComponentTest : public testing::Test {
protected:
    SafeInstancedManagerComponentTest()
    {
        // The scene builds nothing, so whatever is alive after the switch has survived it.
        Engine::SceneManager::RegisterScene("Next", 1, [](Engine::Scene) {});
    }

    // Load another scene in place of the current ones.
    void ReplaceScene()
    {
        Engine::SceneManager::LoadScene("Next");
        engine.StepFrames(2);
    }

    Engine::TestEngine engine;
};

TEST_F(SafeInstancedManagerComponentTest, CopiesInTheSceneAreAllDestroyedForAFreshOne)
{
    // A Ref turns false once its object is destroyed, which a plain reference could not report.
    Engine::Ref<Database> first = engine.CreateObject("A").AddComponent<Database>();
    Engine::Ref<Database> second = engine.CreateObject("B").AddComponent<Database>();
    engine.Step();

    Database& fresh = Database::instance();
    EXPECT_EQ(&Database::instance(), &fresh);  // the same frame: not a doomed copy
    EXPECT_NE(&fresh, first.Get());
    EXPECT_NE(&fresh, second.Get());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{
                  "Class Database exists multiple times in violation of singleton pattern. Destroying all copies"});
    // The copies are gone only after a step, which is why the checks above must already get the
    // fresh one.
    engine.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(&Database::instance(), &fresh);
    EXPECT_EQ(fresh.gameObject().name, "Database");

    const Engine::Ref<Database> kept = fresh;
    ReplaceScene();
    EXPECT_TRUE(kept);  // created: persistent
    EXPECT_EQ(&Database::instance(), kept.Get());
    // The one error is from the duplicates; neither the later lookups nor the scene change added
    // another.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 1u);
}

TEST_F(SafeInstancedManagerComponentTest, TheOneInTheSceneIsTakenAndNamedButNotKept)
{
    Engine::Ref<Database> placed = engine.CreateObject("Placed").AddComponent<Database>();
    engine.CreateObject("Inactive", false).AddComponent<Database>();  // only active objects count
    engine.Step();
    EXPECT_EQ(&Database::instance(), placed.Get());
    EXPECT_EQ(placed->gameObject().name, "Database");
    ReplaceScene();
    EXPECT_FALSE(placed);
    EXPECT_EQ(Database::instance().gameObject().name, "Database");  // a new one, made on demand
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
}

// Two active components would normally both be destroyed with an error. Setting one first skips
// that search, and the chosen object also keeps its own name.
TEST_F(SafeInstancedManagerComponentTest, ASetInstanceIsAnswered)
{
    Database& chosen = engine.CreateObject("Chosen").AddComponent<Database>();
    engine.CreateObject("Other").AddComponent<Database>();
    Database::SetInstance(&chosen);
    EXPECT_EQ(&Database::instance(), &chosen);
    EXPECT_EQ(chosen.gameObject().name, "Chosen");
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
