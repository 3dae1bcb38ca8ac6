/*
 * Checks the waits that let a routine pause until an engine operation, such as a scene load or
 * unload, is done. The fixture starts a routine on a component; it collects the progress values
 * the wait reports and sets a flag once the wait is over. The tests then step frames and compare
 * both, so what they see depends on the number of steps.
 */
#include "framework/core/engine_host/AsyncOperationWait.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "framework/core/engine_host/WaitForSceneLoad.h"
#include "framework/core/engine_host/WaitForSceneUnload.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Engine::WaitForSceneLoad;
using Halvern::Engine::WaitForSceneUnload;

class Runner final : public Engine::Behaviour {};

// Waits on `wait` and writes down every progress it reports and when the wait is over.
Engine::Routine Await(std::shared_ptr<Halvern::Engine::AsyncOperationWait> wait,
                      std::shared_ptr<std::vector<float>> seen, std::shared_ptr<bool> over)
{
    // Connected before the wait begins, so the first report is not missed. The handler holds its
    // own shared pointer to the list.
    wait->ProgressChangedTo.Connect([seen](float progress) { seen->push_back(progress); });
    co_await std::static_pointer_cast<Engine::CustomWait>(wait);
    *over = true;
}

class AsyncOperationWaitTest : public testing::Test {
protected:
    AsyncOperationWaitTest()
    {
        // The tests use both the name "Shop" and the build index 1. The scene has no content,
        // since only its loading and unloading matter.
        Engine::SceneManager::RegisterScene("Shop", 1, [](Engine::Scene) {});
    }

    // The routine runs up to its first real pause inside this call, so a wait that has nothing to
    // wait for sets the flag before any frame is stepped.
    void Start(const std::shared_ptr<Halvern::Engine::AsyncOperationWait>& wait)
    {
        runner.StartRoutine(Await(wait, seen, over));
    }

    Engine::TestEngine engine;
    // Needs the engine declared above: members are initialised in the order of their declaration.
    Runner& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    std::shared_ptr<std::vector<float>> seen = std::make_shared<std::vector<float>>();
    std::shared_ptr<bool> over = std::make_shared<bool>(false);
};

TEST_F(AsyncOperationWaitTest, ASceneLoadHeldBackReportsEachProgressOnce)
{
    auto wait = std::make_shared<WaitForSceneLoad>("Shop", Engine::LoadSceneMode::Additive);
    ASSERT_NE(wait->Operation(), nullptr);
    wait->Operation()->allowSceneActivation = false;
    Start(wait);
    engine.StepFrames(4);
    // Four frames pass at the same progress, yet it is reported once: a value is sent when it
    // changes, not per frame. Activation stays blocked, so the wait cannot end.
    EXPECT_EQ(*seen, std::vector<float>{0.9f});
    EXPECT_FALSE(*over);

    wait->Operation()->allowSceneActivation = true;
    engine.StepFrames(2);
    EXPECT_EQ(*seen, (std::vector<float>{0.9f, 1.0f}));
    EXPECT_TRUE(*over);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Shop").IsValid());
}

TEST_F(AsyncOperationWaitTest, AnUnloadByBuildIndexWaitsForTheSceneToGo)
{
    Engine::SceneManager::LoadScene("Shop", Engine::LoadSceneMode::Additive);
    // The load has to finish first, or there would be no scene for the unload to take away.
    engine.Step();
    Start(std::make_shared<WaitForSceneUnload>(1));
    EXPECT_FALSE(*over);
    engine.StepFrames(2);
    EXPECT_TRUE(*over);
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Shop").IsValid());
}

TEST_F(AsyncOperationWaitTest, AWaitWithoutAnOperationLogsAndEndsAtOnce)
{
    Start(std::make_shared<Halvern::Engine::AsyncOperationWait>(nullptr));
    EXPECT_TRUE(*over);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 2u) << engine.Log().Dump();  // at construction and when asked
}

}  // namespace
