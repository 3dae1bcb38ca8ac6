/*
 * Checks that a particle effect returns to its pool by itself once it has finished. A small effect
 * is registered as a template, spawned through a ScenePool and then played out by stepping frames.
 * An effect without a living pool is hidden instead, with a warning.
 */
#include "game/foundation/store/ParticlePoolRelease.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/world/ParticleSystem.h"
#include "game/foundation/store/ScenePool.h"
#include "tests/support/TestEngine.h"

namespace {

// A one-shot spark of 0.2 s whose particles live 0.1 s; it plays whenever shown.
void BuildSpark(Engine::GameObject& root)
{
    auto& effect = root.AddComponent<Engine::ParticleSystem>();
    effect.main.duration = 0.2f;
    effect.main.loop = false;
    effect.main.startLifetime = 0.1f;
    // Asks the particle system to report its stop; without that report the release component would
    // have nothing to react to.
    effect.main.stopAction = Engine::ParticleSystemStopAction::Callback;
    root.AddComponent<Game::ParticlePoolRelease>();
}

class ParticlePoolReleaseTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    std::shared_ptr<Engine::Template> spark = Engine::Template::Register("Spark", BuildSpark);
};

TEST_F(ParticlePoolReleaseTest, AFinishedEffectGoesBackToItsPoolForReuse)
{
    Game::ScenePool pool(spark);
    Engine::Ref<Engine::GameObject> first = pool.Spawn();
    ASSERT_TRUE(first);
    engine.StepFrames(6);  // 0.1 s: still playing
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool.Active(), 1);
    // Makes 36 frames or 0.6 s in all, well past the 0.2 s cycle plus the 0.1 s life of a last
    // particle.
    engine.StepFrames(30);  // the cycle and its last particle are over
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.Active(), 0);
    EXPECT_EQ(pool.Inactive(), 1);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u);

    Engine::GameObject* again = pool.Spawn();
    // The same object must come back, which proves reuse and not a second copy.
    EXPECT_EQ(again, first.Get());
    EXPECT_TRUE(again->activeSelf());
    engine.Step();
    EXPECT_TRUE(again->GetComponent<Engine::ParticleSystem>()->isPlaying());  // shown again, it plays again
}

TEST_F(ParticlePoolReleaseTest, AnEffectNoPoolGaveOutIsOnlyHiddenWithAWarning)
{
    Engine::GameObject& stray = engine.CreateObject("Stray");
    BuildSpark(stray);
    // Held in an optional so that the pool can be destroyed in the middle of the test.
    std::optional<Game::ScenePool> gone(std::in_place, spark);
    Engine::Ref<Engine::GameObject> orphan = gone->Spawn();
    gone.reset();  // its copy outlives the pool
    engine.StepFrames(36);
    EXPECT_FALSE(stray.activeSelf());
    ASSERT_TRUE(orphan);
    EXPECT_FALSE(orphan->activeSelf());
    // Both kinds of stray warn: one that never came from a pool and one whose pool is gone.
    EXPECT_EQ(
        engine.Log().Messages(Engine::LogType::Warning),
        (std::vector<std::string>{"No pool contains the object: Stray", "No pool contains the object: Spark(Clone)"}));
}

}  // namespace
