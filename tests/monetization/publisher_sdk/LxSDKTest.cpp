/*
 * Drives the static `LxSDK` calls and checks what reaches the SDK bound behind them, then checks
 * the fake that stands in for that SDK. A `TestEngine` comes first in each test, because the
 * binding, the initialization flag and the event handlers last only as long as the engine. A test
 * then makes its calls through `LxSDK`, steps frames, and reads the fake's counters or the
 * recorded event names. Shows only ask: their outcome arrives as events in a later frame, so the
 * engine must be stepped before one is expected.
 */
#include "monetization/publisher_sdk/LxSDK.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/monetization/publisher_sdk/FacadeEvents.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace {

using Lx::FakeLxSDK;
using Lx::LxSDK;

using EventRecorder = LxTests::FacadeEvents;

// With nothing bound, a show must not even raise a failure event. The five frames give a delayed
// event time to turn up.
TEST(LxSDK, IsInertUntilAnSdkIsBound)
{
    Engine::TestEngine engine;
    EventRecorder events;
    int started = 0;
    LxSDK::InitializationStartEvent().Connect([&started] { ++started; });
    LxSDK::StartLxSDK();
    LxSDK::ShowRewarded("RV_WHEEL_SPIN");
    LxSDK::ShowInterstitial("I_TRADE");
    LxSDK::ShowBanner();
    LxSDK::TrackNoRewardedVideo("rv_wheel_spin");
    engine.StepFrames(5);
    EXPECT_EQ(LxSDK::Bound(), nullptr);
    EXPECT_FALSE(LxSDK::initializationComplete());
    EXPECT_FALSE(LxSDK::IsRewardedReady("RV_WHEEL_SPIN", false));
    EXPECT_FALSE(LxSDK::IsInterstitialReady("I_TRADE"));
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ(started, 0);
}

TEST(LxSDK, BindingReplacesTheSdkBehindTheSameCalls)
{
    Engine::TestEngine engine;
    auto first = FakeLxSDK::Install();
    first->rewardedReady = true;
    EXPECT_TRUE(LxSDK::IsRewardedReady("RV_GET_VIP_CARD", false));
    auto second = FakeLxSDK::Install();
    LxSDK::StartLxSDK();
    // Nothing sets `rewardedReady` on the second fake, so the same question turning from true to
    // false shows that it now reaches the new one.
    EXPECT_FALSE(LxSDK::IsRewardedReady("RV_GET_VIP_CARD", false));
    EXPECT_EQ(first->startCalls, 0);
    EXPECT_EQ(second->startCalls, 1);
    LxSDK::Bind(nullptr);
    LxSDK::StartLxSDK();
    EXPECT_EQ(second->startCalls, 1);
}

TEST(FakeLxSDK, StartsOnceAndBeginsItsInitializationOnce)
{
    Engine::TestEngine engine;
    auto sdk = FakeLxSDK::Install();
    // Counted in frames from the start: the flag is still false after the first step and true
    // after the second.
    sdk->initializationDelayFrames = 2;
    std::vector<bool> flagWhenRaised;
    // Samples the flag at the moment of the event. The comparison with `{true}` below then proves
    // two things: the event came once, and the flag was already set when it did.
    LxSDK::InitializationStartEvent().Connect([&] { flagWhenRaised.push_back(LxSDK::initializationComplete()); });
    LxSDK::StartLxSDK();
    LxSDK::StartLxSDK();
    engine.Step();
    EXPECT_FALSE(LxSDK::initializationComplete());
    engine.Step();
    EXPECT_TRUE(LxSDK::initializationComplete());
    int late = 0;
    LxSDK::InitializationStartEvent().Connect([&late] { ++late; });
    sdk->BeginInitialization();
    LxSDK::StartLxSDK();
    // Four frames outlast the two-frame delay, so a second initialization would have had time to
    // show itself.
    engine.StepFrames(4);
    // `startCalls` counts each call, `starts` only the one that took effect.
    EXPECT_EQ(sdk->startCalls, 3);
    EXPECT_EQ(sdk->starts, 1);
    EXPECT_EQ(flagWhenRaised, std::vector<bool>{true});
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(LxSDK::initializationComplete());
}

// Only the outcome for the kind chosen by `interstitial` plays a part in a row; the other one is
// filler.
struct ShowCase {
    const char* name;
    bool interstitial;
    bool ready;
    FakeLxSDK::VideoOutcome video;
    FakeLxSDK::InterstitialOutcome interstitialOutcome;
    std::vector<std::string> events;  // all of them, once the show is over
};

class FakeLxSDKShow : public testing::TestWithParam<ShowCase> {
protected:
    // Members are built in this order and destroyed in reverse, so the fake and the recorder live
    // wholly inside the engine's life.
    Engine::TestEngine engine;
    std::shared_ptr<FakeLxSDK> sdk = FakeLxSDK::Install();
    EventRecorder events;
};

TEST_P(FakeLxSDKShow, EndsInExactlyOneClosingEventOnTheMainThreadInALaterFrame)
{
    const ShowCase& row = GetParam();
    sdk->rewardedReady = sdk->interstitialReady = row.ready;
    sdk->videoOutcome = row.video;
    sdk->interstitialOutcome = row.interstitialOutcome;
    sdk->adFrames = 3;
    if (row.interstitial) {
        LxSDK::ShowInterstitial("I_COLLECT");
    } else {
        LxSDK::ShowRewarded("RV_COLLECTX_MULTIPLIER");
    }
    EXPECT_TRUE(events.names.empty());  // never inside the call
    // Ten steps outlast the three `adFrames`, so a second closing event would arrive in time to
    // break the exact comparison.
    engine.StepFrames(10);
    EXPECT_EQ(events.names, row.events);
    EXPECT_FALSE(events.offMainThread);
}

using Video = FakeLxSDK::VideoOutcome;
using Interstitial = FakeLxSDK::InterstitialOutcome;

// A show that fails has no display event before its closing one. Readiness wins over the chosen
// outcome: "VideoNotReady" asks for `Success` and still ends in "VideoFail".
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeLxSDKShow,
    testing::Values(
        ShowCase{"VideoWatched", false, true, Video::Success, Interstitial::Close, {"VideoDisplay", "VideoSuccess"}},
        ShowCase{"VideoClosedEarly", false, true, Video::Cancel, Interstitial::Close, {"VideoDisplay", "VideoCancel"}},
        ShowCase{"VideoFailing", false, true, Video::Fail, Interstitial::Close, {"VideoFail"}},
        ShowCase{"VideoNotReady", false, false, Video::Success, Interstitial::Close, {"VideoFail"}},
        ShowCase{"InterstitialClosed",
                 true,
                 true,
                 Video::Success,
                 Interstitial::Close,
                 {"InterstitialDisplay", "InterstitialClose"}},
        ShowCase{"InterstitialFailing", true, true, Video::Success, Interstitial::Fail, {"InterstitialFail"}},
        ShowCase{"InterstitialNotReady", true, false, Video::Success, Interstitial::Close, {"InterstitialFail"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FakeLxSDK, AnInterstitialThatCannotShowFailsOneFrameLater)
{
    Engine::TestEngine engine;
    auto sdk = FakeLxSDK::Install();
    EventRecorder events;
    LxSDK::ShowInterstitial("I_TRADE");
    EXPECT_TRUE(events.names.empty());
    engine.Step();
    EXPECT_EQ(events.names, std::vector<std::string>{"InterstitialFail"});
    // The list keeps what was asked for, so the placement is in it although no display event came.
    EXPECT_EQ(sdk->interstitialsShown, std::vector<std::string>{"I_TRADE"});
}

TEST(LxSDK, ForgetsTheSdkTheFlagAndTheHandlersWhenTheEngineEnds)
{
    // Lives outside both engines, so a handler left over from the first could still count here.
    int raised = 0;
    {
        Engine::TestEngine engine;
        FakeLxSDK::Install()->BeginInitialization();
        LxSDK::VideoSuccessEvent().Connect([&raised] { ++raised; });
        ASSERT_TRUE(LxSDK::initializationComplete());
    }
    Engine::TestEngine next;
    LxSDK::VideoSuccessEvent().Raise();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(LxSDK::Bound(), nullptr);
    EXPECT_FALSE(LxSDK::initializationComplete());
}

}  // namespace
