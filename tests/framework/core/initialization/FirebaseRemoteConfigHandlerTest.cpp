/*
 * Starts the Core with a remote config handler and a scripted client, then checks how a remote
 * diff reaches the local configuration. HandlerConfig supplies the JSON, FrameworkLaunch sets up
 * the environment, and the engine is stepped by hand until the initialization callback answers.
 * With waiting on, the fetch and patch come before the services; with waiting off, the start
 * finishes first and the patch lands later on live nodes. A failed download does not stop the
 * start, but a handler that cannot be started does.
 */
#include "framework/core/initialization/FirebaseRemoteConfigHandler.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Core.h"
#include "framework/core/config/Config.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/core/initialization/PluginsRemoteHandlerConfig.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/framework/core/initialization/StartFixtures.h"

namespace CoreTests {
namespace {

using Engine::LogType;
using Halvern::Core;
using Parameters = Halvern::Firebase::IFirebaseRemoteConfig::Parameters;

// Automatic initialization is off so that each test chooses when to start. diffKey is the
// parameter the handler looks up in the fetched answer; the similar key under
// PluginsRemoteHandlerConfig is just a value for a patch to change. The text is pasted in without
// escaping, so a key containing quotes would break the JSON.
std::string HandlerConfig(bool wait, const std::string& diffKey = "CORE_CONFIG_DIFF")
{
    return std::string(R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
                       R"("remoteConfigHandlerTypeName":"Halvern.Initialization.FirebaseRemoteConfigHandler",)"
                       R"("waitForRemoteConfig":)") +
           (wait ? "true" : "false") + R"(,"servicesConfig":{"fixture_first":"CoreTests.FirstService"})" +
           R"(},"diagnostics":{"throwExceptions":false},"core_firebaseRemoteConfig":{"coreDiffKey":")" + diffKey +
           R"("},"PluginsRemoteHandlerConfig":{"coreDiffKey":"unchanged"}})";
}

// Returns nullopt if no callback arrives within the limit. Comparing with optional true or false
// thus tells a start that hung from one that failed.
std::optional<bool> Start(FrameworkLaunch& launch)
{
    std::optional<bool> result;
    Core::Initialize([&result](bool success) { result = success; });
    launch.Engine().RunUntil([&] { return result.has_value(); }, 5.0);
    return result;
}

// A text that is not found gets lines.size(), so an EXPECT_LT with it on the left fails.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

TEST(FirebaseRemoteConfigHandler, WaitingAppliesThePatchBeforeAnyServiceExists)
{
    FrameworkLaunch launch(HandlerConfig(true));
    launch.remoteConfig->fetchAnswer = Parameters{{"CORE_CONFIG_DIFF", R"({"marker":{"v":"patched"}})"}};
    // The client needs three frames and the test steps two, which leaves the start halfway for the
    // checks below.
    launch.remoteConfig->initializeDelayFrames = 3;
    std::optional<bool> result;
    // Start would run on to the end, so the call is made directly to allow a look at the waiting
    // phase.
    Core::Initialize([&result](bool success) { result = success; });
    launch.Engine().StepFrames(2);
    EXPECT_EQ(Core::GetService<FirstService>(), nullptr);  // nothing is made while the handler waits
    EXPECT_EQ(launch.analytics->initializeCalls, 1);

    launch.Engine().RunUntil([&] { return result.has_value(); }, 5.0);
    ASSERT_EQ(result, std::optional<bool>(true)) << launch.Engine().Log().Dump();
    // The diff's nested object {"marker":{"v":...}} is addressed as marker/v, a property absent
    // from the starting configuration.
    EXPECT_EQ(Core::Config()->GetProperty("marker/v")->Value(), "patched");
    const auto lines = launch.Engine().Log().Messages(LogType::Log);
    EXPECT_LT(IndexOf(lines, "Waiting for config."), IndexOf(lines, "Fetching remote config."));
    // The patch has to be logged before the first service starts, or that service could read
    // unpatched values.
    EXPECT_LT(IndexOf(lines, "Core Config patched with remote diff from Firebase Remote Config."),
              IndexOf(lines, "Will initialize service synchronously: IFixtureFirst"));
    EXPECT_TRUE(std::filesystem::exists(launch.PersistentFile("lastPatch.json")));
}

TEST(FirebaseRemoteConfigHandler, OfflineStartGoesOnUnpatched)
{
    FrameworkLaunch launch(HandlerConfig(true));
    launch.remoteConfig->fetchAnswer.reset();  // every fetch fails, as without a network
    // The failed download leaves an error in the log, yet the start reports success, the marker
    // stays absent and FirstService runs.
    ASSERT_EQ(Start(launch), std::optional<bool>(true)) << launch.Engine().Log().Dump();
    EXPECT_TRUE(launch.Engine().Log().Contains(LogType::Error, "Downloading Firebase Remote Config failed."));
    EXPECT_EQ(Core::Config()->GetProperty("marker/v"), nullptr);
    EXPECT_EQ(FixtureScript::journal, std::vector<std::string>{"start:FirstService"});
}

TEST(FirebaseRemoteConfigHandler, NotWaitingFetchesAfterTheStartAndUpdatesLiveNodes)
{
    FrameworkLaunch launch(HandlerConfig(false));
    launch.remoteConfig->fetchAnswer =
        Parameters{{"CORE_CONFIG_DIFF", R"({"PluginsRemoteHandlerConfig":{"coreDiffKey":"new"}})"}};
    using Node = Halvern::Initialization::PluginsRemoteHandlerConfig;
    // The node is fetched before the start and read through the same handle afterwards. The patch
    // must therefore update the existing object; swapping in a new one would leave this handle at
    // "unchanged".
    const auto node = Core::Config()->GetConfigNode<Node>(Node::kKey);
    ASSERT_EQ(node->coreDiffKey, "unchanged");

    ASSERT_EQ(Start(launch), std::optional<bool>(true)) << launch.Engine().Log().Dump();
    EXPECT_EQ(launch.remoteConfig->fetchCalls, 1);  // asked for once the start succeeded
    // The start has already returned, so the answer needs further engine steps before it is
    // applied.
    launch.Engine().RunUntil([&] { return node->coreDiffKey != "unchanged"; }, 1.0);
    EXPECT_EQ(node->coreDiffKey, "new");
}

TEST(FirebaseRemoteConfigHandler, MissingDiffKeyWarnsUnlessTheStartWaits)
{
    {
        // The inner block destroys the first launch before the second one begins. Here the answer
        // holds no entry for x, which costs a warning and not the start.
        FrameworkLaunch launch(HandlerConfig(false, "x"));
        launch.remoteConfig->fetchAnswer = Parameters{};
        ASSERT_EQ(Start(launch), std::optional<bool>(true));
        // Without waiting, the answer is handled after the start has reported success, so the
        // warning needs a few more frames to appear.
        launch.Engine().StepFrames(3);
        EXPECT_TRUE(launch.Engine().Log().Contains(
            LogType::Warning, "Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: x"));
    }
    FrameworkLaunch launch(HandlerConfig(true, ""));
    int failedEvents = 0;
    // Connected before the start so that the event cannot be missed. A failed start must report
    // through both the callback and this event, and raise the event once.
    Core::InitializationFailed.Connect([&failedEvents] { ++failedEvents; });
    EXPECT_EQ(Start(launch), std::optional<bool>(false));
    EXPECT_EQ(failedEvents, 1);
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_TRUE(launch.Engine().Log().Contains(
        LogType::Error,
        "Core initialization failed. The remote config handler could not be started: Core remote "
        "config key is empty in Firebase Remote Config Config Node. Cannot download remote diff."));
}

TEST(FirebaseRemoteConfigHandler, NoClientImplementationFailsTheStart)
{
    FrameworkLaunch launch(HandlerConfig(true));
    // The client is removed after the launch is set up but before Start, which is when the handler
    // looks for one.
    Halvern::Firebase::FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(nullptr);  // none is registered here
    EXPECT_EQ(Start(launch), std::optional<bool>(false));
    EXPECT_TRUE(launch.Engine().Log().Contains(
        LogType::Error,
        "Core initialization failed. The remote config handler could not be started: No Firebase "
        "Remote Config implementation found."));
    // A failed start must also clear the initializing state and not leave the Core looking busy.
    EXPECT_FALSE(Core::IsInitializing());
}

}  // namespace
}  // namespace CoreTests
