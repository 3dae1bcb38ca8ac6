/*
 * Runs the launch scene frame by frame and checks when it hands over to the game scene. The
 * controller waits for remote configuration, fills a loading bar and loads the game; without
 * configuration, a release build gives up at a time-out and a development build keeps waiting.
 * Whatever combination of fetch, time-out and skip occurs, the game scene must load exactly once.
 * Log lines serve as time marks, and LaunchScenes counts the loads.
 */
#include "game/foundation/launch/AppLaunchController.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using DroskRemoteConfig::RemoteConfigManager;
using Engine::LogType;
using Engine::SceneManager;
using Game::AppLaunchController;

// These texts must match the controller's log lines exactly: the tests wait for them to find the
// frame of each step.
constexpr const char* kTimeOutLine = "ALC: Failed to load remote config in time, going to game";
constexpr const char* kAttemptLine = "ALC: attempting to fetch remote configs";
constexpr const char* kFetchedLine = "ALC: remote config successfully fetched";

// The launch scene as the program builds it, and an empty game scene whose loads are counted.
class LaunchScenes {
public:
    // Needs a running engine. Both scenes are registered and the listener connected before the
    // launch scene is requested, so no load goes uncounted.
    LaunchScenes()
    {
        SceneManager::RegisterScene("Launch", 0, [](Engine::Scene) {
            Engine::GameObject& object = Engine::CreateObject("AppLaunchController");
            auto& controller = object.AddComponent<AppLaunchController>();
            controller.loadingBar = Engine::CreateObject("LoadingBar").AddComponent<Engine::Slider>();
            Engine::GameObject& panel = Engine::CreateObject("DebugPanel");
            controller.debugPanel = panel;
            controller.debugLog = panel.AddComponent<Engine::Text>();
            // Refers to the second scene by path, while the listener below sees it under its
            // registered name, "Game".
            controller.gameScene.scenePath = "Assets/Scenes/Game.unity";
        });
        SceneManager::RegisterScene("Game", 1, [](Engine::Scene) { Engine::CreateObject("GameRoot"); });
        // The handler captures this, so the object has to stay alive while the engine steps.
        SceneManager::sceneLoaded.Connect([this](Engine::Scene scene, Engine::LoadSceneMode) {
            if (scene.name() == "Game") {
                ++gameLoads;
                gameLoadedAt = Engine::Time::time();
            }
        });
        SceneManager::LoadSceneAsync("Launch");
    }

    // Valid only once the launch scene has loaded and while it is still in: a step must come
    // first, and the game scene replaces it.
    [[nodiscard]] static AppLaunchController& Controller() { return *AppLaunchController::instance; }
    [[nodiscard]] static float Bar() { return Controller().loadingBar->value(); }

    int gameLoads = 0;
    double gameLoadedAt = -1;
};

// Step frames of 1/60 s until `line` has been logged; return the game time of that frame.
std::optional<double> TimeOfLine(Engine::TestEngine& engine, const char* line, double maxSeconds)
{
    if (!engine.RunUntil([&] { return engine.Log().Contains(LogType::Log, line); }, maxSeconds)) return std::nullopt;
    return Engine::Time::time();
}

TEST(AppLaunchController, RemoteConfigurationReadyAtAFifthFillsTheBarInOneSecondThenLoadsOnce)
{
    Engine::TempDir data;
    Engine::TestEngineOptions options;
    // Preferences go to files in a folder that both launches share, so the second launch starts
    // with what the first one saved.
    options.filePreferences = true;
    options.dataFolder = data.Path();
    for (int launch = 0; launch < 2; ++launch) {
        GameTests::StudioFramework framework(options);
        ASSERT_TRUE(framework.Start());
        RemoteConfigManager::Init();
        // Configuration is ready before the launch scene exists, so the controller takes the
        // direct path and not the callback.
        ASSERT_TRUE(framework.Engine().RunUntil(RemoteConfigManager::IsRemoteConfigReady, 1.0));
        const double start = Engine::Time::time() + Engine::TestEngine::kFrameSeconds;  // the scene loads next frame
        LaunchScenes scenes;
        Engine::TestEngine& engine = framework.Engine();

        const std::optional<double> fetched = TimeOfLine(engine, kFetchedLine, 3.0);
        ASSERT_TRUE(fetched) << engine.Log().Dump();
        // About 1.3 s pass before the fetch even when the configuration is ready.
        EXPECT_NEAR(*fetched - start, 1.3, 0.05);
        EXPECT_NEAR(LaunchScenes::Bar(), 0.2f, 0.01f);
        EXPECT_TRUE(engine.Log().Contains(LogType::Log, "ALC: remote config ready, fetching"));
        // 30 frames are half a second. The bar starts at 0.2 and covers the remaining 0.8 in one
        // second, so it should stand at 0.2 + 0.4 = 0.6, with the game not loaded yet.
        engine.StepFrames(30);
        EXPECT_NEAR(LaunchScenes::Bar(), 0.6f, 0.03f);
        EXPECT_EQ(scenes.gameLoads, 0);

        ASSERT_TRUE(engine.RunUntil([&] { return scenes.gameLoads > 0; }, 2.0));
        EXPECT_NEAR(scenes.gameLoadedAt - *fetched, 1.0, 0.05);
        // One more second gives a second load the chance to show up.
        engine.StepFrames(60);
        EXPECT_EQ(scenes.gameLoads, 1);
        EXPECT_EQ(SceneManager::sceneCount(), 1);  // the single load replaced the launch scene
        EXPECT_EQ(AppLaunchController::currentSession(), 1) << "launch " << launch;
        EXPECT_FALSE(engine.Log().Contains(LogType::Log, kTimeOutLine));
    }
}

struct TimeOutCase {
    const char* name;
    bool fetchedThen;  ///< A fetched event arrives right after the time-out, before the game scene is in.
    bool skipThen;     ///< The skip button is pressed then.
};

class AppLaunchControllerTimeOutTest : public testing::TestWithParam<TimeOutCase> {};

// No configuration ever becomes ready here. The extra events are raised in the gap between the
// time-out and the arrival of the game scene, where a second load could be started.
TEST_P(AppLaunchControllerTimeOutTest, ReleaseBuildWithoutRemoteConfigurationLoadsOnceAtTheTimeOut)
{
    Engine::TestEngine engine;
    LaunchScenes scenes;
    engine.Step();
    const double start = Engine::Time::time();
    // The debug panel is hidden in a release build; the development test below expects it shown.
    EXPECT_FALSE(LaunchScenes::Controller().debugPanel->activeSelf());

    const std::optional<double> attempt = TimeOfLine(engine, kAttemptLine, 3.0);
    ASSERT_TRUE(attempt);
    EXPECT_NEAR(*attempt - start, 1.3, 0.05);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "ALC: remote config not ready, adding callback"));

    const std::optional<double> timeOut = TimeOfLine(engine, kTimeOutLine, 8.0);
    ASSERT_TRUE(timeOut);
    // Measured from the scene's first frame, so the wait after the attempt at 1.3 s lasts about
    // 5.2 s.
    EXPECT_NEAR(*timeOut - start, 6.5, 0.05);
    if (GetParam().fetchedThen) RemoteConfigManager::onRemoteConfigFetched().Raise();
    if (GetParam().skipThen) LaunchScenes::Controller().SkipToGameScene();
    engine.StepFrames(120);

    EXPECT_EQ(scenes.gameLoads, 1);
    // The scene comes in one frame after the time-out in all four cases, so the late events
    // neither delay the load nor repeat it.
    EXPECT_NEAR(scenes.gameLoadedAt - *timeOut, Engine::TestEngine::kFrameSeconds, 0.001);
    std::size_t timeOutLines = 0;
    for (const std::string& line : engine.Log().Messages(LogType::Log))
        timeOutLines += line == kTimeOutLine ? 1 : 0;
    EXPECT_EQ(timeOutLines, 1u);
    EXPECT_FALSE(engine.Log().Contains(LogType::Log, kFetchedLine));
    // The session is not counted when the configuration was never fetched, even though the game
    // starts.
    EXPECT_EQ(AppLaunchController::currentSession(), 0);
}

INSTANTIATE_TEST_SUITE_P(TheSameFrame, AppLaunchControllerTimeOutTest,
                         testing::Values(TimeOutCase{"Alone", false, false},
                                         TimeOutCase{"WithAFetchedEvent", true, false},
                                         TimeOutCase{"WithTheSkipButton", false, true},
                                         TimeOutCase{"WithBoth", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppLaunchController, DevelopmentBuildWaitsPastTheTimeOutAndALaterFetchStillLoadsOnce)
{
    Engine::TestEngineOptions options;
    options.developmentBuild = true;
    GameTests::StudioFramework framework(options);
    // At 60 frames a second, 600 frames put readiness well past the 6.5 s time-out.
    framework.remoteConfig->initializeDelayFrames = 600;  // the client reports its start 10 s from now
    ASSERT_TRUE(framework.Start());
    RemoteConfigManager::Init();
    LaunchScenes scenes;
    Engine::TestEngine& engine = framework.Engine();
    engine.Step();
    EXPECT_TRUE(LaunchScenes::Controller().debugPanel->activeSelf());

    // Past the time-out but short of the 10 s start: the line is logged, yet nothing loads and the
    // bar stays empty.
    engine.StepFrames(480);  // 8 s
    EXPECT_EQ(scenes.gameLoads, 0);
    EXPECT_LT(LaunchScenes::Bar(), 0.001f);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, kTimeOutLine));

    // Five more seconds reach beyond the 10 s mark and leave room for the bar to fill.
    ASSERT_TRUE(engine.RunUntil([&] { return scenes.gameLoads > 0; }, 5.0)) << engine.Log().Dump();
    engine.StepFrames(60);
    EXPECT_EQ(scenes.gameLoads, 1);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, kFetchedLine));
    EXPECT_EQ(AppLaunchController::currentSession(), 1);
}

TEST(AppLaunchController, DebugMessagesGoToTheLogAndThePanelText)
{
    Engine::TestEngine engine;
    AppLaunchController::DebugMessage("before any controller");  // logged only
    LaunchScenes scenes;
    engine.Step();
    AppLaunchController::DebugMessage("one");
    AppLaunchController::DebugMessage("two");
    // Each message is appended on a new line with a dash. The one sent before the controller
    // existed is missing here, though the log has it.
    EXPECT_EQ(LaunchScenes::Controller().debugLog->text, "\n- one\n- two");
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "before any controller"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "two"));
}

TEST(AppLaunchController, StartsThePublisherSdkWhenCreated)
{
    Engine::TestEngine engine;
    // Installed before the scene is built, so that the controller meets the fake when it is
    // created.
    auto sdk = Lx::FakeLxSDK::Install();
    LaunchScenes scenes;
    engine.Step();
    EXPECT_EQ(sdk->startCalls, 1);
}

}  // namespace
