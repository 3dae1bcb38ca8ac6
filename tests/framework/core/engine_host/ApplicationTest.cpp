/*
 * Checks the cached record of application values: when it is published, that it ends with its
 * engine, and that other threads can read it. Hooks fill it from the engine before the first
 * scene; Publish and Reset replace or drop it by hand. The record is shared by the whole process,
 * so each test works within the life of its own TestEngine.
 */
#include "framework/core/engine_host/Application.h"

#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using CachedApplication = Halvern::Engine::Application;

TEST(ApplicationTest, TheRecordIsPublishedBeforeTheFirstSceneAndDroppedAtShutdown)
{
    // Kept outside the block so that the first run's path can be compared after that engine has
    // shut down.
    std::string firstRun;
    {
        Engine::TestEngine engine;
        CachedApplication::InstallEngineHooks();
        std::string seenByLaterHook;
        // Added after the hooks above and for the same stage, to show that hooks installed later
        // already find the record filled.
        Engine::AddLoadHook(Engine::LoadHook::BeforeFirstScene,
                            [&] { seenByLaterHook = CachedApplication::PersistentDataPath(); });
        engine.Step();
        EXPECT_EQ(seenByLaterHook, Engine::Application::persistentDataPath());
        const auto values = CachedApplication::Values();
        EXPECT_EQ(values->dataPath, Engine::Application::dataPath());
        EXPECT_EQ(values->temporaryCachePath, Engine::Application::temporaryCachePath());
        EXPECT_EQ(values->streamingAssetsPath, Engine::Application::streamingAssetsPath());
        EXPECT_FALSE(values->isBatchMode);
        EXPECT_EQ(CachedApplication::Values(), values);  // one record, not a copy per read
        firstRun = values->persistentDataPath;
    }
    Engine::TestEngine next;  // a new run with a data folder of its own
    // A record that outlived the first engine would still give the old folder here.
    EXPECT_NE(CachedApplication::PersistentDataPath(), firstRun);
    EXPECT_EQ(CachedApplication::PersistentDataPath(), Engine::Application::persistentDataPath());
}

TEST(ApplicationTest, WorkerThreadsReadThePublishedRecord)
{
    Engine::TestEngine engine;
    CachedApplication::InstallEngineHooks();
    CachedApplication::RuntimeValues values;
    // A path the engine would not report itself: seeing it in the worker proves that the record
    // was read.
    values.persistentDataPath = "/elsewhere/persistent";
    values.isBatchMode = true;
    CachedApplication::Publish(values);
    std::string seen;
    bool batch = false;
    std::thread worker([&] {
        seen = CachedApplication::PersistentDataPath();
        batch = CachedApplication::IsBatchMode();
    });
    // The join comes before the checks, so the two locals are not read while the worker still
    // writes them.
    worker.join();
    EXPECT_EQ(seen, "/elsewhere/persistent");
    EXPECT_TRUE(batch);
    CachedApplication::Reset();
    // With the record dropped, the next read gives the engine's value again, without a new Publish
    // or a frame.
    EXPECT_EQ(CachedApplication::PersistentDataPath(), Engine::Application::persistentDataPath());
}

}  // namespace
