/*
 * Runs an SDKManager frame by frame in a test engine and checks what it publishes: the review
 * switch, the play and time counters, the first-start event and its calls to the ad SDK. A test
 * starts a StudioFramework first and creates the manager afterwards, so that remote values and
 * stored preferences are in place when the manager begins to read them. Most results come back
 * through static accessors, which are not tied to one manager object; the rest is read from the
 * log and from the recording services.
 */
#include "game/foundation/studio/SDKManager.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/foundation/ads/AdManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TempDir.h"

namespace {

using Drosk::Ads::AdManager;
using Drosk::Core::SDKManager;
using GameTests::StudioFramework;

// Frames of 0.25 s: game time follows them exactly (below the engine's cap), and whole seconds are exact.
constexpr double kFrame = 0.25;

// Put a manager into the scene and run the frames of its creation and its first frame.
SDKManager& CreateManager(StudioFramework& framework)
{
    auto& manager = framework.Engine().CreateObject("SDKManager").AddComponent<SDKManager>();
    framework.Engine().StepFrames(2, kFrame);
    return manager;
}

Engine::TestEngineOptions Installed(const std::string& version)
{
    Engine::TestEngineOptions options;
    options.version = version;
    return options;
}

struct ReviewCase {
    const char* name;
    const char* installed;
    const char* remote;
    bool reviewMode;
};

class SDKManagerReviewMode : public testing::TestWithParam<ReviewCase> {};

TEST_P(SDKManagerReviewMode, IsOnWhenTheInstalledVersionIsAtLeastTheRemoteOne)
{
    const ReviewCase& row = GetParam();
    StudioFramework framework(Installed(row.installed));
    // The remote value has to be there before the manager exists, because the expectations follow
    // right after its first frame, without waiting for a later read.
    ASSERT_TRUE(framework.StartWithRemoteValues({{"REVIEW_MODE", row.remote}}));
    CreateManager(framework);
    EXPECT_EQ(SDKManager::reviewMode(), row.reviewMode);
    // The whole list is compared, so the value is logged exactly once and as received, even when
    // it is not a valid version.
    EXPECT_EQ(framework.Engine().Log().Messages(Engine::LogType::Log),
              std::vector<std::string>{std::string("Review mode: ") + row.remote});
}

INSTANTIATE_TEST_SUITE_P(Cases, SDKManagerReviewMode,
                         testing::Values(ReviewCase{"SameVersion", "1.4.0", "1.4.0", true},
                                         ReviewCase{"NewerInstalled", "1.5", "1.4.0", true},
                                         ReviewCase{"LongerInstalled", "1.4.0.1", "1.4.0", true},
                                         ReviewCase{"OlderInstalled", "1.3.9", "1.4.0", false},
                                         ReviewCase{"ShorterInstalled", "1.4", "1.4.0", false},
                                         ReviewCase{"LaterBuildUnderReview", "1.4.0", "1.4.0.1", false},
                                         ReviewCase{"RemoteNotAVersion", "1.5", "1.4.x", false},
                                         ReviewCase{"RemoteTooLong", "1.5", "1.4.0.0.0", false},
                                         ReviewCase{"RemoteWithoutDot", "1.5", "140", false},
                                         ReviewCase{"InstalledNotAVersion", "2.2-beta", "1.4.0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SDKManager, ReadsAnAbsentReviewSwitchAgainEverySecond)
{
    StudioFramework framework(Installed("1.4.0"));
    ASSERT_TRUE(framework.StartWithRemoteValues({}));
    CreateManager(framework);
    // Five seconds without the value leave the switch off and, as the final log check shows, write
    // no message.
    framework.Engine().StepFrames(20, kFrame);
    EXPECT_FALSE(SDKManager::reviewMode());
    ASSERT_TRUE(framework.Refetch({{"REVIEW_MODE", "1.4.0"}}));
    framework.Engine().StepFrames(4, kFrame);  // the next read is due within a second
    EXPECT_TRUE(SDKManager::reviewMode());
    EXPECT_EQ(framework.Engine().Log().Messages(Engine::LogType::Log), std::vector<std::string>{"Review mode: 1.4.0"});
}

TEST(SDKManager, TheVeryFirstStartSendsFirstLoadOnceAndEveryStartIsCounted)
{
    // Declared outside the inner block so that the folder outlives both engines; the second start
    // finds the preferences of the first one there.
    Engine::TempDir data;
    Engine::TestEngineOptions kept;
    kept.filePreferences = true;
    kept.dataFolder = data.Path();
    {
        StudioFramework first(kept);
        ASSERT_TRUE(first.StartWithRemoteValues({}));
        CreateManager(first);
        EXPECT_TRUE(SDKManager::isFirstPlay());
        EXPECT_EQ(SDKManager::timesPlayed(), 1);
        ASSERT_EQ(first.analytics->events.size(), 1u);
        EXPECT_EQ(first.analytics->events.front().name, "First_Load");
        EXPECT_EQ(first.social->events, std::vector<std::string>{"First_Load"});  // started before the event
        // With the 0.25 s from CreateManager this reaches 119.25 s, still a first play. The eight
        // frames below lead to 121.25 s, so the flag has to drop between these two points, within
        // the same session.
        first.Engine().StepFrames(4 * 119, kFrame);
        EXPECT_TRUE(SDKManager::isFirstPlay());
        first.Engine().StepFrames(8, kFrame);
        EXPECT_FALSE(SDKManager::isFirstPlay());
    }
    // The first framework is gone by now, so the count of 2 and the missing event can only come
    // from the stored preferences.
    StudioFramework second(kept);
    ASSERT_TRUE(second.StartWithRemoteValues({}));
    CreateManager(second);
    EXPECT_FALSE(SDKManager::isFirstPlay());
    EXPECT_EQ(SDKManager::timesPlayed(), 2);
    EXPECT_TRUE(second.analytics->events.empty());
}

TEST(SDKManager, CountsSecondsOfGameTimeOnly)
{
    StudioFramework framework;
    ASSERT_TRUE(framework.StartWithRemoteValues({}));
    // Stored before the manager is created, so that counting goes on from 100: 3.25 s of game time
    // then give 103, as only whole seconds count.
    Engine::PlayerPrefs::SetInt(SDKManager::kTimeInGameKey, 100);
    CreateManager(framework);  // 0.25 s of game time
    framework.Engine().StepFrames(4 * 3, kFrame);
    EXPECT_EQ(SDKManager::timeInGame(), 103);
    EXPECT_EQ(AdManager::timeFromLastInterstitial(), 3);
    Engine::Time::timeScale = 0;
    // Five seconds of frames at time scale 0 add nothing to the total.
    framework.Engine().StepFrames(4 * 5, kFrame);
    Engine::Time::timeScale = 1;
    EXPECT_EQ(SDKManager::timeInGame(), 103);
}

TEST(SDKManager, StartsTheSdkOnceAndRequestsTheBannerASecondAfterItsInitializationBegan)
{
    StudioFramework framework;
    auto sdk = Lx::FakeLxSDK::Install();
    // Holds remote configuration back for longer than the eight frames stepped before the first
    // banner check, so that the SDK wait and the configuration can be told apart as conditions.
    framework.remoteConfig->initializeDelayFrames = 30;
    ASSERT_TRUE(framework.Start());
    Lx::LxSDK::StartLxSDK();  // the launch controller's start
    SDKManager& manager = CreateManager(framework);
    // One call is made by the test and one by the manager, yet the SDK starts a single time: a
    // repeated start must be harmless.
    EXPECT_EQ(sdk->startCalls, 2);
    EXPECT_EQ(sdk->starts, 1);
    // The manager's object sits in the scene that survives scene loads, so its counters and waits
    // are not cut off by a scene change.
    EXPECT_EQ(manager.gameObject().scene().name(), "DontDestroyOnLoad");

    sdk->BeginInitialization();
    framework.Engine().StepFrames(6, kFrame);  // 1.5 s: the wait is over, remote configuration is not ready
    EXPECT_EQ(sdk->bannerShows, 0);
    ASSERT_TRUE(framework.Engine().RunUntil([&] { return sdk->bannerShows > 0; }, 10.0, kFrame));
    // Five more seconds show that the banner is requested once and not again on later frames.
    framework.Engine().StepFrames(20, kFrame);
    EXPECT_EQ(sdk->bannerShows, 1);
}

}  // namespace
