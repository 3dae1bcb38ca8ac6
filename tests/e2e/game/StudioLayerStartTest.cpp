/*
 * Drives the studio layer from a configuration file on disk to the values the game reads, and from
 * a tracked event to the analytics log. One test writes the file, adds the SDK manager, polls
 * until the values arrive, then rewrites the file and fetches again. The fetches finish while the
 * engine runs, so each result is waited for.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "device/DesktopAnalytics.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "framework/core/Core.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "game/foundation/studio/AnalyticsManager.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using DroskRemoteConfig::RemoteConfigManager;
using Halvern::Core;

std::filesystem::path PersistentFile(const std::string& name)
{
    return std::filesystem::path(Engine::Application::persistentDataPath()) / name;
}

TEST(StudioLayerStart, TheSdkManagerSeesRemoteConfigurationFromTheDesktopFileAndEventsReachTheAnalyticsLog)
{
    E2e::RegisterProgramTypes();
    Engine::TestEngine engine;
    E2e::InstallProgramHooks();
    // An ofstream creates no folders, so without this the write below would fail silently.
    std::filesystem::create_directories(Engine::Application::persistentDataPath());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // manager starts.
    std::ofstream(PersistentFile("remote_config.json")) << R"({"REVIEW_MODE":"9.0","maxGenerosity":"0.5"})";
    engine.CreateObject("SDKManager").AddComponent<Drosk::Core::SDKManager>();
    EXPECT_EQ(RemoteConfigManager::GetParameter("maxGenerosity", 0.85f).value, 0.85f);  // nothing fetched yet

    ASSERT_TRUE(engine.RunUntilWorkers([] { return RemoteConfigManager::IsRemoteConfigReady(); }))
        << engine.Log().Dump();
    // A separate wait, as readiness alone does not show that the manager has logged its line.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return engine.Log().Contains(Engine::LogType::Log, "Review mode: 9.0"); }))
        << engine.Log().Dump();
    EXPECT_FALSE(Drosk::Core::SDKManager::reviewMode());  // the installed version is below 9.0
    EXPECT_EQ(RemoteConfigManager::GetParameter("maxGenerosity", 0.85f).value, 0.5f);

    // A newer file, fetched again: the front reads the changed value.
    std::ofstream(PersistentFile("remote_config.json"), std::ios::trunc) << R"({"maxGenerosity":"0.25"})";
    Core::GetService<Halvern::Firebase::IFirebaseRemoteConfigService>()->FetchRemoteConfig();
    ASSERT_TRUE(engine.RunUntilWorkers([] {
        // Exact comparison works: 0.25 has an exact binary form.
        return RemoteConfigManager::GetParameter("maxGenerosity", 0.85f).value == 0.25f;
    })) << engine.Log().Dump();

    DroskAnalytics::AnalyticsManager::TrackEvent("level_completed");
    // Read without another wait, so the event must be in the file once TrackEvent returns.
    const std::string log = Engine::Slurp(PersistentFile(Device::DesktopAnalytics::kLogFileName));
    EXPECT_NE(log.find("First_Load\napp_event First_Load\n"), std::string::npos) << log;
    EXPECT_NE(log.find("level_completed\napp_event level_completed\n"), std::string::npos) << log;
}

}  // namespace
