/*
 * Checks how the tracker turns device metrics and ad outcomes into analytics events, first called
 * directly and then reached through the publisher SDK. Size tests feed display metrics into a fake
 * display and read the phone or tablet verdict. Event tests start a framework over recording
 * doubles, call the tracker and compare the recorded events in full. An ad failure takes a longer
 * path: a connectivity probe goes to a loopback server at the end of the frame, and its answer
 * decides between an "ad_fail" event and an offline warning. Tests therefore have to script or
 * stop the server before the failure is tracked, and run frames before looking at the result.
 */
#include "monetization/publisher_sdk/AnalyticsTracker.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/Display.h"
#include "device/android/FakeDisplay.h"
#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/net/Http.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/RewardedMechanism.h"
#include "servers/HttpReply.h"
#include "servers/LoopbackServer.h"
#include "servers/ProbeServer.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"
#include "tests/monetization/publisher_sdk/TrackingConfig.h"
#include "tests/support/FakeSdkFramework.h"
#include "tests/support/TempDir.h"

namespace {

using Device::FakeAnalytics;
using Device::Android::DisplayMetrics;
using Halvern::Firebase::AnalyticsParameters;
using Lx::AdType;
using Lx::AnalyticsTracker;

// Both non-finite densities are used by the size cases below, where a density that is not a usable
// number has to give a phone rather than a tablet.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Devices: a 6.9-inch phone, a 7.0-inch tablet.
constexpr DisplayMetrics kPhone69{1080, 2340, 373.5f, 373.5f};
// 1200 / 323 is about 3.72 inches and 1920 / 323 about 5.94, so the diagonal is about 7.01, just
// past the limit. The phone above works out at about 2.89 by 6.27, a diagonal of 6.90. The pair
// brackets the threshold closely, so changing either density by a few units can flip its verdict.
constexpr DisplayMetrics kTablet70{1200, 1920, 323.0f, 323.0f};

/* IsTablet */

struct TabletCase {
    const char* name;
    DisplayMetrics metrics;
    bool failing;  // the query through the platform throws
    bool tablet;
};

class AnalyticsTrackerTabletTest : public testing::TestWithParam<TabletCase> {
protected:
    Engine::TestEngine engine;
    std::shared_ptr<Device::Android::FakeDisplay> display = std::make_shared<Device::Android::FakeDisplay>();
};

// The count of one query covers the throwing display as well: a failed query is neither retried
// nor passed on to the caller, it simply yields a phone.
TEST_P(AnalyticsTrackerTabletTest, DiagonalOfSevenInchesOrMore)
{
    display->metrics = GetParam().metrics;
    display->failing = GetParam().failing;
    Device::Android::Display::Set(display);
    EXPECT_EQ(AnalyticsTracker::IsTablet(), GetParam().tablet);
    EXPECT_EQ(display->queries, 1);
}

// EachAxisItsOwnDensity catches swapped or averaged densities: 1200 / 160 is 7.5 inches and 100 /
// 1000 is 0.1, a diagonal just over 7.5, whereas swapping them gives about 1.35. The bad densities
// need rejecting before the comparison: dividing by zero would give an infinite diagonal, and
// squaring hides a negative sign, so -323 would otherwise measure about 7.01 inches and pass as a
// tablet.
INSTANTIATE_TEST_SUITE_P(Displays, AnalyticsTrackerTabletTest,
                         testing::Values(TabletCase{"Phone69", kPhone69, false, false},
                                         TabletCase{"Tablet70", kTablet70, false, true},
                                         TabletCase{"Tablet101", {1600, 2560, 299.0f, 299.0f}, false, true},
                                         TabletCase{"EachAxisItsOwnDensity", {1200, 100, 160.0f, 1000.0f}, false, true},
                                         TabletCase{"QueryFails", kTablet70, true, false},
                                         TabletCase{"ZeroXdpi", {1200, 1920, 0.0f, 323.0f}, false, false},
                                         TabletCase{"ZeroYdpi", {1200, 1920, 323.0f, 0.0f}, false, false},
                                         TabletCase{"NegativeDpi", {1200, 1920, -323.0f, -323.0f}, false, false},
                                         TabletCase{"NotANumberDpi", {1200, 1920, kNaN, 323.0f}, false, false},
                                         TabletCase{"InfiniteDpi", {1200, 1920, 323.0f, kInfinity}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsTrackerTest, DesktopDisplayIsAPhone)
{
    // No fake display is installed here, so the verdict comes from what the display code reports
    // on the machine running the test.
    Engine::TestEngine engine;
    EXPECT_FALSE(AnalyticsTracker::IsTablet());
}

/* EVENTS */

/// A tracker on its own object over the started framework, with a probe page on a loopback server that the
/// configuration names.
class AnalyticsTrackerEventsTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // framework that did not start.
    void SetUp() override { ASSERT_TRUE(framework.Start()) << engine.Log().Dump(); }

    /// Return the events logged so far (the framework's own start logs none).
    [[nodiscard]] const std::vector<FakeAnalytics::LoggedEvent>& Events() const { return framework.analytics->events; }

    /// Run frames, with real time for the probe, until the probe's answer has been taken.
    void AwaitProbe()
    {
        engine.Step();  // the end of this frame sends it
        // A fatal assertion leaves this helper only, not the calling test, whose own expectations
        // still run afterwards.
        ASSERT_EQ(Engine::Http::PendingCount(), 1u);
        EXPECT_TRUE(engine.RunUntilWorkers([] { return Engine::Http::PendingCount() == 0; }));
        // The wait above ends as soon as no transfer is pending; this extra frame gives the
        // tracker its turn to act on the answer before the test looks at events and warnings.
        engine.Step();
    }

    Servers::LoopbackServer server;  // outlives the engine, whose shutdown waits for its transfers
    Servers::ProbeServer probe{server};
    GameTests::StudioFramework framework{{}, LxTests::TrackingNode(server)};
    // Bound to the engine inside the framework, so it has to stay declared after the framework and
    // before the tracker, which is created through it.
    Engine::TestEngine& engine = framework.Engine();
    // Members are initialised before SetUp runs, so the component already exists when the
    // framework starts. The tracker has to find the analytics service at the time of a call, not
    // when it is created.
    AnalyticsTracker& tracker = engine.CreateObject("AnalyticsTracker").AddComponent<AnalyticsTracker>();
};

// One logged event, whichever double recorded it.
using LoggedEvent = Lx::RecordingAnalyticsService::LoggedEvent;

// Copies name and parameters, in order, into the event type the expectations are written in, so
// that both fixtures can compare whole lists with ==.
std::vector<LoggedEvent> Logged(const std::vector<FakeAnalytics::LoggedEvent>& events)
{
    std::vector<LoggedEvent> logged;
    for (const auto& event : events)
        logged.push_back({event.name, event.parameters});
    return logged;
}

// The expected list is complete and ordered: an extra event, a missing one or a swapped pair fails
// the case, and an empty list means the call must log nothing.
struct DisplayCase {
    const char* name;
    bool fill;  // TrackFill, else TrackDisplay
    AdType type;
    std::vector<LoggedEvent> events;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AnalyticsTrackerDisplayTest : public AnalyticsTrackerEventsTest,
                                    public testing::WithParamInterface<DisplayCase> {};

TEST_P(AnalyticsTrackerDisplayTest, LogsTheEventsOfItsType)
{
    if (GetParam().fill) {
        tracker.TrackFill(GetParam().type);
    } else {
        tracker.TrackDisplay(GetParam().type, GetParam().type == AdType::banner ? "" : "Shop_Coins");
    }
    EXPECT_EQ(Logged(Events()), GetParam().events);
}

// A rewarded display is the one case with two events, the general "ad" first and then "ad_video"
// with the location alone. Banners log nothing, whether shown or filled. The last argument turns
// each case name into part of the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsTrackerDisplayTest,
    testing::Values(DisplayCase{"InterstitialShown",
                                false,
                                AdType::interstitial,
                                {{"ad", {{"ad_type", "interstitial"}, {"ad_location", "Shop_Coins"}}}}},
                    DisplayCase{"RewardedShown",
                                false,
                                AdType::rewarded,
                                {{"ad", {{"ad_type", "rewarded"}, {"ad_location", "Shop_Coins"}}},
                                 {"ad_video", {{"ad_location", "Shop_Coins"}}}}},
                    DisplayCase{"BannerShown", false, AdType::banner, {}},
                    DisplayCase{"RewardedFilled", true, AdType::rewarded, {{"ad_fill", {{"ad_type", "rewarded"}}}}},
                    DisplayCase{
                        "InterstitialFilled", true, AdType::interstitial, {{"ad_fill", {{"ad_type", "interstitial"}}}}},
                    DisplayCase{"BannerFilled", true, AdType::banner, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The status is what the scripted server returns for the probe; the flag is the verdict the
// tracker must draw from it.
struct FailCase {
    const char* name;
    std::optional<int> probeStatus;  // none: the probe answers as it does
    bool online;
};

class AnalyticsTrackerFailTest : public AnalyticsTrackerEventsTest, public testing::WithParamInterface<FailCase> {};

TEST_P(AnalyticsTrackerFailTest, FailureIsLoggedOnlyWhileOnline)
{
    if (GetParam().probeStatus) {
        Servers::HttpReply reply;
        reply.status = *GetParam().probeStatus;
        // Scripted before the failure is tracked, so the reply is in place when the frame ends and
        // the request leaves.
        server.Script(std::string(Servers::ProbeServer::kPath), reply);
    }
    tracker.TrackAdFail(AdType::rewarded, "double_coins");
    // Never inside the call: the probe goes out at the end of the frame.
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
    AwaitProbe();

    // Exactly one request, in the 503 and 404 cases too: an unfavourable answer is not probed
    // again.
    EXPECT_EQ(server.RequestsTo(Servers::ProbeServer::kPath).size(), 1u);
    if (GetParam().online) {
        EXPECT_EQ(Logged(Events()),
                  (std::vector<LoggedEvent>{{"ad_fail", {{"ad_type", "rewarded"}, {"ad_location", "double_coins"}}}}));
        EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
    } else {
        EXPECT_TRUE(Events().empty());
        // Comparing the whole list also proves that the warning is given once and that no other
        // warning accompanies it.
        EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), std::vector<std::string>{"No internet connection"});
    }
}

// Being reachable is not enough: a 503 or 404 comes from a server that did answer, yet counts as
// offline. A 204 has no body and still counts as online, so the verdict cannot depend on the
// page's content.
INSTANTIATE_TEST_SUITE_P(Probes, AnalyticsTrackerFailTest,
                         testing::Values(FailCase{"Online", std::nullopt, true},
                                         FailCase{"ProbeServerError", 503, false},
                                         FailCase{"ProbeNotFound", 404, false}, FailCase{"ProbeNoContent", 204, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTrackerEventsTest, FailureWhileTheProbeCannotConnectIsOffline)
{
    // Stopped after the framework has started but before the failure is tracked, so the probe is
    // still sent and pending as AwaitProbe requires, and then ends without any HTTP status.
    server.Stop();
    tracker.TrackAdFail(AdType::interstitial, "between_rounds");
    AwaitProbe();
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), std::vector<std::string>{"No internet connection"});
}

TEST_F(AnalyticsTrackerEventsTest, BannerFailureProbesNothing)
{
    tracker.TrackAdFail(AdType::banner, "");
    // A probe would leave at the end of the first frame, so three frames are ample for one to
    // appear. The two checks that follow complement each other: no pending transfer could also
    // mean one that had finished, which the hit count rules out.
    engine.StepFrames(3);
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
    EXPECT_EQ(probe.HitCount(), 0u);
    EXPECT_TRUE(Events().empty());
}

TEST(AnalyticsTrackerTest, WithoutTheAnalyticsServiceNothingIsLogged)
{
    GameTests::StudioFramework framework;  // not started
    auto display = std::make_shared<Device::Android::FakeDisplay>();
    // Phone metrics matter here: on a tablet TrackNoTablet would have nothing to report anyway,
    // and the empty list would prove nothing about the unstarted service.
    display->metrics = kPhone69;
    Device::Android::Display::Set(display);
    auto& tracker = framework.Engine().CreateObject("AnalyticsTracker").AddComponent<AnalyticsTracker>();
    tracker.TrackDisplay(AdType::rewarded, "p");
    tracker.TrackFill(AdType::rewarded);
    tracker.TrackNoTablet();
    EXPECT_TRUE(framework.analytics->events.empty());
    // Tracking before the service exists has to be a quiet no-op, with no error logged for any of
    // the three calls.
    EXPECT_EQ(framework.Engine().Log().Count(Engine::LogType::Error), 0u) << framework.Engine().Log().Dump();
}

TEST(AnalyticsTrackerTest, WithoutAConfiguredProbeEveryFailureIsOffline)
{
    GameTests::StudioFramework framework;  // no tracking node
    ASSERT_TRUE(framework.Start());
    auto& tracker = framework.Engine().CreateObject("AnalyticsTracker").AddComponent<AnalyticsTracker>();
    tracker.TrackAdFail(AdType::rewarded, "double_coins");
    // With no probe address configured there is nothing to send, so the failure is settled as
    // offline within these frames: one warning, no event.
    framework.Engine().StepFrames(3);
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
    EXPECT_TRUE(framework.analytics->events.empty());
    EXPECT_EQ(framework.Engine().Log().Messages(Engine::LogType::Warning),
              std::vector<std::string>{"No internet connection"});
}

/* NO TABLET */

struct NoTabletCase {
    const char* name;
    DisplayMetrics metrics;
    int loggedFirstLaunch;  // "no_tablet" events over two checks of the first launch
};

class AnalyticsTrackerNoTabletTest : public testing::TestWithParam<NoTabletCase> {};

// Each pass of the loop builds and destroys a whole framework, which plays the part of one launch.
// The data folder is created outside the loop and preferences are kept in files, so what the first
// launch remembers is there for the second. For the phone the counts are 1 and then 0, for the
// tablet 0 and 0.
TEST_P(AnalyticsTrackerNoTabletTest, OncePerDevice)
{
    Engine::TempDir data;
    Engine::TestEngineOptions options;
    options.filePreferences = true;
    options.dataFolder = data.Path();
    for (const int launch : {1, 2}) {
        GameTests::StudioFramework framework(options);
        auto display = std::make_shared<Device::Android::FakeDisplay>();
        display->metrics = GetParam().metrics;
        Device::Android::Display::Set(display);
        ASSERT_TRUE(framework.Start());
        auto& tracker = framework.Engine().CreateObject("AnalyticsTracker").AddComponent<AnalyticsTracker>();
        tracker.TrackNoTablet();
        // The repeated call checks the limit within one launch; the second pass of the loop checks
        // it across launches.
        tracker.TrackNoTablet();
        int logged = 0;
        // Counts by name, so any other event logged during the launch does not disturb the result.
        for (const auto& event : framework.analytics->events)
            logged += event.name == "no_tablet" ? 1 : 0;
        EXPECT_EQ(logged, launch == 1 ? GetParam().loggedFirstLaunch : 0) << "launch " << launch;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AnalyticsTrackerNoTabletTest,
                         testing::Values(NoTabletCase{"Phone69", kPhone69, 1}, NoTabletCase{"Tablet70", kTablet70, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

/* THROUGH THE FACADE */

/// The publisher SDK over doubles, its framework configuration naming a probe on a loopback server, and a display
/// the test sets.
class AnalyticsTrackerFacadeTest : public testing::Test {
protected:
    /// Start the SDK with every consent granted, and let the ads start (no remote-configuration or deep-link wait).
    void StartWithAds()
    {
        world.GrantAll();
        ASSERT_NE(world.Start(), nullptr);
        // The provider does not have to exist as soon as Start returns; two frames are allowed for
        // it to appear before it is required.
        world.engine.StepFrames(2);
        ASSERT_NE(world.Provider(), nullptr) << world.engine.Log().Dump();
    }

    /// Return the analytics events logged so far, without the once-per-device ones.
    [[nodiscard]] const std::vector<LoggedEvent>& Events() const { return world.framework->analytics->events; }

    // Static because it supplies the constructor argument of a member, at a point where the
    // fixture is still being built. It begins with the shipped settings and overrides just the two
    // waits, so the other settings stay as shipped.
    static LxTests::Settings AdsWithoutWaits()
    {
        LxTests::Settings settings = LxTests::ShippedSettings();
        settings["initialize_after_remote_config"] = "FALSE";
        settings["wait_for_deeplink"] = "FALSE";
        return settings;
    }

    Servers::LoopbackServer server;  // outlives the engine, whose shutdown waits for its transfers
    Servers::ProbeServer probe{server};
    LxTests::SdkWorld world{AdsWithoutWaits()};
    std::shared_ptr<Device::Android::FakeDisplay> display = std::make_shared<Device::Android::FakeDisplay>();

    // Prepares the world but does not start it. Each test starts it after its own changes, so the
    // configuration and display are in place by then; a test can still alter the metrics through
    // the shared display pointer.
    void SetUp() override
    {
        world.framework->configuration = LxTests::TrackingConfig(server);
        display->metrics = kPhone69;
        Device::Android::Display::Set(display);
    }
};

TEST_F(AnalyticsTrackerFacadeTest, PhoneIsReportedAtTheFirstProviderCheck)
{
    EXPECT_TRUE(world.framework->analytics->eventsOnce.empty());
    // The list was empty until this call, so the reports come from starting the SDK and not from
    // building the world.
    ASSERT_NE(world.Start(), nullptr);
    // Asked at every check; the analytics service keeps it to one per device.
    const std::vector<std::string>& once = world.framework->analytics->eventsOnce;
    ASSERT_FALSE(once.empty());
    // The double keeps every request, repeats included, so the length depends on how many provider
    // checks ran. The comparison list takes the same length, which checks that each entry is
    // "no_tablet" without fixing the count; the assertion above guards against an empty list
    // passing trivially.
    EXPECT_EQ(once, std::vector<std::string>(once.size(), "no_tablet"));
}

TEST_F(AnalyticsTrackerFacadeTest, TabletIsNeverReported)
{
    // Replaces the phone metrics from SetUp and must come before the start, since the first
    // provider check already asks for the size.
    display->metrics = kTablet70;
    StartWithAds();
    world.framework->consent->Change(Halvern::Privacy::ConsentType::Analytics,
                                     Halvern::Privacy::ConsentStatus::Denied);  // one more provider check
    EXPECT_TRUE(world.framework->analytics->eventsOnce.empty());
}

// Both routes to a rewarded failure are crossed with both probe verdicts, giving the four cases
// below.
struct FacadeFailCase {
    const char* name;
    bool online;
    bool gameReport;  // the game's no-fill report, else a rewarded show with nothing available
};

class AnalyticsTrackerFacadeFailTest : public AnalyticsTrackerFacadeTest,
                                       public testing::WithParamInterface<FacadeFailCase> {};

TEST_P(AnalyticsTrackerFacadeFailTest, RewardedFailureIsAnAdFailOnlyWhileOnline)
{
    if (!GetParam().online) {
        Servers::HttpReply down;
        down.status = 503;
        server.Script(std::string(Servers::ProbeServer::kPath), down);
    }
    world.GrantAll();
    ASSERT_NE(world.Start(), nullptr);
    int failures = 0;
    // Counts what the game would be told, separately from what analytics records, because the two
    // differ between the routes.
    Lx::LxSDK::VideoFailEvent().Connect([&failures] { ++failures; });
    if (GetParam().gameReport) {
        Lx::LxSDK::TrackNoRewardedVideo("rv_wheel_spin");
    } else {
        Lx::LxSDK::ShowRewarded("rv_wheel_spin");
    }
    // The probe's answer reaches the tracker on a worker thread some time after the server saw the request, so wait
    // for what it leads to: the event online, the warning offline.
    EXPECT_TRUE(world.engine.RunUntilWorkers(
        [&] { return !Events().empty() || !world.engine.Log().Messages(Engine::LogType::Warning).empty(); }));
    // The wait stops at the first event or warning; two more frames give a duplicate event,
    // warning or probe time to show up before the exact counts are checked.
    world.engine.StepFrames(2);

    EXPECT_EQ(server.RequestsTo(Servers::ProbeServer::kPath).size(), 1u);
    // A failed show raises the game's fail event once, online or not. A report made by the game
    // itself raises none, since the game already knows.
    EXPECT_EQ(failures, GetParam().gameReport ? 0 : 1);
    const std::vector<LoggedEvent> adFail = {{"ad_fail", {{"ad_type", "rewarded"}, {"ad_location", "rv_wheel_spin"}}}};
    EXPECT_EQ(Events(), GetParam().online ? adFail : std::vector<LoggedEvent>{});
    // Together with the event check this makes the outcomes exclusive: online gives one "ad_fail"
    // and no warning, offline one warning and no event.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Warning),
              GetParam().online ? std::vector<std::string>{} : std::vector<std::string>{"No internet connection"});
}

INSTANTIATE_TEST_SUITE_P(Failures, AnalyticsTrackerFacadeFailTest,
                         testing::Values(FacadeFailCase{"ShowOnline", true, false},
                                         FacadeFailCase{"ShowOffline", false, false},
                                         FacadeFailCase{"ReportOnline", true, true},
                                         FacadeFailCase{"ReportOffline", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Raises the mechanism's and the provider's own events directly, so no ad has to be shown. Each
// must reach the game exactly once through the facade, while analytics gets a single "ad_fill" for
// the cancelled video and nothing for the banner.
TEST_F(AnalyticsTrackerFacadeTest, CancelledVideoIsAFillAndAMediatedBannerNothing)
{
    StartWithAds();
    int cancels = 0;
    int banners = 0;
    Lx::LxSDK::VideoCancelEvent().Connect([&cancels] { ++cancels; });
    Lx::LxSDK::BannerDisplayEvent().Connect([&banners] { ++banners; });
    // The mechanism is looked up after the ads have started, and the pointer is checked because
    // the next step raises an event on it.
    Lx::RewardedMechanism* rewarded = Engine::FindObjectOfType<Lx::RewardedMechanism>(true);
    ASSERT_NE(rewarded, nullptr);

    rewarded->VideoCanceledEvent.Raise();
    world.Provider()->BannerShowEvent.Raise();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(Events(), (std::vector<LoggedEvent>{{"ad_fill", {{"ad_type", "rewarded"}}}}));
}

}  // namespace
