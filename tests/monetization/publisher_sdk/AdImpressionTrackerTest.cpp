/*
 * Checks how ad impressions become uploaded records and a stored lifetime revenue, with a real
 * tracker running in a test engine against a loopback impression server. Most tests share one
 * fixture and one order: start the framework, script the server's answers or the stored
 * preferences, launch a tracker, track impressions, then run frames until the queue is empty.
 * Results are read from the uploads the server received, the fake analytics and social SDKs, the
 * preferences and the log. Preferences are the state that passes from one tracker to the next, so
 * the restart and corruption tests work through them. The value-parameterized tests keep their
 * inputs and expected results in tables beside the test body.
 */
#include "monetization/publisher_sdk/AdImpressionTracker.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "device/AttributionSdk.h"
#include "device/FakeAttributionSdk.h"
#include "device/FakeMediationSdk.h"
#include "device/IMediationSdk.h"
#include "device/MediationSdk.h"
#include "engine/Clock.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/json/JsonNode.h"
#include "monetization/publisher_sdk/ConversionReporter.h"
#include "monetization/publisher_sdk/IronSourceProvider.h"
#include "servers/HttpReply.h"
#include "servers/ImpressionServer.h"
#include "servers/LoopbackServer.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"
#include "tests/monetization/publisher_sdk/TrackingConfig.h"
#include "tests/monetization/publisher_sdk/UploadDrain.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDir.h"

namespace {

using Lx::AdImpressionTracker;
using Servers::ImpressionServer;

// Held as std::string so that a comparison with a case's `const char*` path compares the text and
// not the pointers.
const std::string kIronSource(ImpressionServer::kIronSourcePath);
const std::string kMoPub(ImpressionServer::kMoPubPath);
constexpr std::string_view kTrackerPrefix = "AdImpressionTracker :: ";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The smallest record the tracker accepts, a JSON object. The server keeps whole bodies, so "n" is
// what lets `Numbers` tell afterwards which record was sent when.
Engine::JsonNode Record(int number)
{
    Engine::JsonNode record = Engine::JsonNode::object();
    record["n"] = number;
    return record;
}

// Filters by prefix because the same fake collects other analytics too, such as "ad_impression";
// the order of the events is kept.
std::vector<std::string> NamesStartingWith(const Device::FakeAnalytics& analytics, std::string_view prefix)
{
    std::vector<std::string> names;
    for (const auto& event : analytics.events) {
        if (event.name.starts_with(prefix)) names.push_back(event.name);
    }
    return names;
}

// The "n" of each upload body, in order.
std::vector<int> Numbers(const std::vector<std::string>& bodies)
{
    std::vector<int> numbers;
    for (const std::string& body : bodies) {
        const std::optional<Engine::JsonNode> record = Engine::ParseJson(body);
        // A body that does not parse, or has no "n", becomes -1 instead of being skipped. The list
        // stays as long as the uploads, and the bad body shows up as a mismatch at its place.
        numbers.push_back(record && record->contains("n") ? record->at("n").get<int>() : -1);
    }
    return numbers;
}

/// A tracker on its own object over the started framework (remote configuration loaded with `remoteValues`, or
/// not loaded), a loopback impression server named by the configuration, and a wall clock standing still.
class AdImpressionTrackerTest : public testing::Test {
protected:
    // Runs after the fixture's members are built and before the test body, so the clock and the
    // attribution SDK are in place before a test calls `Start` or `Launch`.
    void SetUp() override
    {
        Engine::Clock::SetSource(clock);
        Device::AttributionSdk::Set(attribution);
    }
    // The clock source is static and would otherwise carry over into the next test in the process.
    void TearDown() override { Engine::Clock::ResetSource(); }

    /// Start the framework, with a loaded remote configuration of `remoteValues` unless none.
    void Start(std::optional<std::map<std::string, std::string>> remoteValues = std::map<std::string, std::string>{})
    {
        // Set on every start, so a test that wants the social SDK uninitialized must clear the
        // flag after calling `Start`.
        framework.social->initialized = true;
        if (remoteValues) {
            // A failed ASSERT leaves only this helper, not the calling test; the test is marked as
            // failed but its body runs on.
            ASSERT_TRUE(framework.StartWithRemoteValues(*remoteValues)) << engine.Log().Dump();
        } else {
            ASSERT_TRUE(framework.Start()) << engine.Log().Dump();
        }
    }

    /// Make a tracker on a fresh object, as a launch of the mediation provider does, and initialize it.
    AdImpressionTracker& Launch()
    {
        // Each call adds another tracker to the same engine and leaves earlier ones alive. What a
        // second launch knows of the first comes through the preferences, which is how a relaunch
        // is imitated without restarting the engine.
        auto& tracker = engine.CreateObject("AdImpressionTracker").AddComponent<AdImpressionTracker>();
        tracker.Initialize();
        return tracker;
    }

    /// Run frames until nothing is queued; return the pauses between the uploads (`LxTests::DrainUploads`).
    std::vector<double> DrainQueue(const AdImpressionTracker& tracker,
                                   double frameSeconds = Engine::TestEngine::kFrameSeconds, double maxSeconds = 2000.0)
    {
        // The result has one entry fewer than the number of uploads: five uploads give four
        // pauses. `maxSeconds` must exceed the sum of the expected pauses.
        return LxTests::DrainUploads(engine, tracker, frameSeconds, maxSeconds);
    }

    Servers::LoopbackServer server;  // outlives the engine, whose shutdown waits for its transfers
    // Members are built in the order of declaration and destroyed in reverse. The server must come
    // before the two that are built from it, `impressions` and `framework`, and `framework` before
    // the engine reference taken from it.
    ImpressionServer impressions{server};
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    std::shared_ptr<Device::FakeAttributionSdk> attribution = std::make_shared<Device::FakeAttributionSdk>();
    GameTests::StudioFramework framework{{}, LxTests::TrackingNode(server)};
    Engine::TestEngine& engine = framework.Engine();
};

/* REVENUE */

struct RevenueCase {
    // Becomes the last part of the generated test name, so it must be unique in its table and made
    // of letters, digits and underscores.
    const char* name;
    // Without a value the key is not written at all, as on a first launch.
    std::optional<const char*> stored;  // "Lx_LIFETIME_REVENUE" before the launch
    // Tracked one after another by the same tracker, so floors can be passed by any of them.
    std::vector<double> revenues;
    bool remoteLoaded;
    std::vector<std::string> floorEvents;   // analytics, in order
    std::vector<std::string> socialEvents;  // social app events, in order
    // Compared as text, so it also fixes how the sum is formatted.
    const char* storedAfter;
};

class AdImpressionTrackerRevenueTest : public AdImpressionTrackerTest,
                                       public testing::WithParamInterface<RevenueCase> {};

TEST_P(AdImpressionTrackerRevenueTest, FloorsAndTheStoredSum)
{
    const RevenueCase& row = GetParam();
    // The two starts differ: `Start()` loads a remote configuration that has no values, while
    // `Start(std::nullopt)` loads none. Social floors depend on the first.
    if (row.remoteLoaded) {
        Start();
    } else {
        Start(std::nullopt);
    }
    // Must be written before `Launch`, because the tracker has read the stored sum by the time it
    // is initialized.
    if (row.stored) Engine::PlayerPrefs::SetString(AdImpressionTracker::kLifetimeRevenueKey, *row.stored);
    AdImpressionTracker& tracker = Launch();
    for (const double revenue : row.revenues)
        tracker.TrackImpression(Record(1), "IronSource", revenue);

    EXPECT_EQ(tracker.QueuedCount(), row.revenues.size());  // whatever the revenue, the record goes up
    // Only analytics whose names begin with "ad_revenue" are compared, in order and with repeats,
    // so an event sent twice fails as well.
    EXPECT_EQ(NamesStartingWith(*framework.analytics, "ad_revenue"), row.floorEvents);
    EXPECT_EQ(framework.social->events, row.socialEvents);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdImpressionTracker::kLifetimeRevenueKey), row.storedAfter);
}

// Analytics need a sum above the floor, social events one that reaches it: exactly 0.1 gives
// "ad_revenue_0_10_usd" alone. Analytics floors are walked from the first by each launch, so a
// stored 0.25 with revenue 0 still sends 0.1 and 0.2; social floors at or below the stored sum
// count as reached and stay silent. With 0.95 stored, 0.1 makes 1.05 and passes 0.1 to 0.5 and 1,
// then 1.0 makes 2.05 and passes 2. As doubles, 0.1 + 0.2 is slightly above 0.3, so that floor's
// analytics event is due too.
INSTANTIATE_TEST_SUITE_P(
    Impressions, AdImpressionTrackerRevenueTest,
    testing::Values(
        RevenueCase{
            "PassesTheFirstFloor", "0.08", {0.05}, true, {"ad_revenue_over_0_1"}, {"ad_revenue_0_10_usd"}, "0.13"},
        RevenueCase{
            "SocialFloorsOnlyWithTheRemoteConfiguration", "0.08", {0.05}, false, {"ad_revenue_over_0_1"}, {}, "0.13"},
        RevenueCase{"ThreeFloorsInOneImpression",
                    std::nullopt,
                    {0.35},
                    true,
                    {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"},
                    {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"},
                    "0.35"},
        RevenueCase{
            "ExactlyAFloorReachesTheSocialOneOnly", std::nullopt, {0.1}, true, {}, {"ad_revenue_0_10_usd"}, "0.1"},
        RevenueCase{"WholeFloorsAreNamedWithoutAPoint",
                    "0.95",
                    {0.1, 1.0},
                    true,
                    {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3", "ad_revenue_over_0_4",
                     "ad_revenue_over_0_5", "ad_revenue_over_1", "ad_revenue_over_2"},
                    {},
                    "2.05"},
        RevenueCase{"UnreadableStoredSumCountsAsZero", "abc", {0.05}, true, {}, {}, "0.05"},
        RevenueCase{"NonFiniteStoredSumCountsAsZero", "NaN", {0.05}, true, {}, {}, "0.05"},
        RevenueCase{"ZeroRevenueWalksTheFloorsOfTheStoredSum",
                    "0.25",
                    {0.0},
                    true,
                    {"ad_revenue_over_0_1", "ad_revenue_over_0_2"},
                    {},
                    "0.25"},
        RevenueCase{"NotANumberIsNotCounted",
                    "0.08",
                    {kNaN, 0.05},
                    true,
                    {"ad_revenue_over_0_1"},
                    {"ad_revenue_0_10_usd"},
                    "0.13"},
        RevenueCase{"InfinityIsNotCounted", "0.08", {kInfinity, 0.01}, true, {}, {}, "0.09"},
        RevenueCase{"NegativeIsNotCounted", "0.12", {-0.05}, true, {"ad_revenue_over_0_1"}, {}, "0.12"},
        RevenueCase{"SumsWithoutDrift",
                    std::nullopt,
                    {0.1, 0.2},
                    true,
                    {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"},
                    {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"},
                    "0.30000000000000004"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both launches share the preferences, so the second can tell what this device has already sent
// even though its own walk begins at the lowest floor.
TEST_F(AdImpressionTrackerTest, EachFloorEventOnlyOncePerDevice)
{
    Start();
    AdImpressionTracker& first = Launch();
    first.TrackImpression(Record(1), "IronSource", 0.15);
    // The next launch starts counting floors from the first again.
    AdImpressionTracker& second = Launch();
    EXPECT_DOUBLE_EQ(second.LifetimeRevenue(), 0.15);
    // The sum becomes 0.16, which passes the 0.1 floor again without a second event. The next
    // impression makes 0.21 and passes 0.2 for the first time, in analytics and in the social
    // events.
    second.TrackImpression(Record(2), "IronSource", 0.01);
    second.TrackImpression(Record(3), "IronSource", 0.05);
    EXPECT_EQ(NamesStartingWith(*framework.analytics, "ad_revenue"),
              (std::vector<std::string>{"ad_revenue_over_0_1", "ad_revenue_over_0_2"}));
    // The social floors reached before the launch are not reached again.
    EXPECT_EQ(framework.social->events, (std::vector<std::string>{"ad_revenue_0_10_usd", "ad_revenue_0_20_usd"}));
}

struct PurchaseCase {
    const char* name;
    // Without a value the key is left out of the remote configuration, which must act like
    // "false".
    std::optional<const char*> tracking;  // "FB_TRACKING_IMPRESSION"
    bool socialInitialized;
    // One purchase for each floor passed, or none when the tracking is off or the social SDK is
    // not initialized.
    std::size_t purchases;
};

class AdImpressionTrackerPurchaseTest : public AdImpressionTrackerTest,
                                        public testing::WithParamInterface<PurchaseCase> {};

TEST_P(AdImpressionTrackerPurchaseTest, HighSocialFloorsLogOnlyThePurchase)
{
    std::map<std::string, std::string> remote;
    if (GetParam().tracking) remote["FB_TRACKING_IMPRESSION"] = *GetParam().tracking;
    Start(remote);
    // Has to follow `Start`, which sets the flag to true.
    framework.social->initialized = GetParam().socialInitialized;
    // Above the floors 0.1 to 0.5, which log social events, so that none of those can be due and
    // the list of events must stay empty.
    Engine::PlayerPrefs::SetString(AdImpressionTracker::kLifetimeRevenueKey, "0.55");
    Launch().TrackImpression(Record(1), "IronSource", 0.5);  // 1.05: the floors 0.6 to 1.0

    EXPECT_TRUE(framework.social->events.empty());
    // Five floors lie between 0.55 and 1.05, and each logs a purchase of 0.1 USD, the step between
    // two floors, not the revenue of 0.5. The parentheses matter: they choose the constructor that
    // makes `purchases` equal copies.
    const std::vector<Device::FakeSocialSdk::Purchase> expected(GetParam().purchases, {0.1, "USD", {}});
    EXPECT_EQ(framework.social->purchases, expected);
}

INSTANTIATE_TEST_SUITE_P(Remote, AdImpressionTrackerPurchaseTest,
                         testing::Values(PurchaseCase{"LowerCaseTrue", "true", true, 5},
                                         PurchaseCase{"UpperCaseTrue", "TRUE", true, 5},
                                         PurchaseCase{"False", "false", true, 0},
                                         PurchaseCase{"Absent", std::nullopt, true, 0},
                                         PurchaseCase{"SocialNotInitialized", "true", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reporter receives the running sum after each impression, not the impression's own revenue.
TEST_F(AdImpressionTrackerTest, EveryImpressionHandsTheSumToTheConversionReporter)
{
    // The reporter made last is the one the impressions reach.
    class RecordingReporter final : public Lx::ConversionReporter {
    public:
        std::vector<float> values;
        void UpdateConversionValue(float lifetimeRevenue) override { values.push_back(lifetimeRevenue); }
    };

    Start();
    // Made after the framework has started, so that it is the latest reporter when the impressions
    // arrive.
    RecordingReporter reporter;
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Record(1), "IronSource", 0.25);
    tracker.TrackImpression(Record(2), "IronSource", 0.5);
    // 0.25 and 0.75 are exact in binary, so the sums survive the narrowing to float and can be
    // compared for equality.
    EXPECT_EQ(reporter.values, (std::vector<float>{0.25f, 0.75f}));
}

/* RECORDS */

TEST_F(AdImpressionTrackerTest, RecordKeepsTheNetworksValuesAndGainsTheTrackersFields)
{
    Start();
    clock->SetUtc(Engine::DateTime::FromUnixTimeSeconds(1'760'000'000));
    // One failure makes the same record go up twice, which is what allows the two request
    // timestamps to be compared.
    impressions.ScriptStatuses(kIronSource, {500});
    AdImpressionTracker& tracker = Launch();
    // Holds a float, an integer, a boolean, a null and a string so that a change of type on the
    // way would show. It also brings its own "ad_mediation", which the tracker must overwrite.
    const std::optional<Engine::JsonNode> impression = Engine::ParseJson(
        R"({"revenue":0.002,"adNetwork":"X","count":3,"capped":false,"ad_mediation":"other","segment":null})");
    ASSERT_TRUE(impression);
    tracker.TrackImpression(*impression, "IronSource", 0.002);

    // Stored before any upload, with the network's own types.
    const std::optional<Engine::JsonNode> stored =
        Engine::ParseJson(Engine::PlayerPrefs::GetString(AdImpressionTracker::kImpressionListKey));
    ASSERT_TRUE(stored && stored->is_array() && stored->size() == 1);
    // Compares the whole text and so fixes the order of keys too: the overwritten "ad_mediation"
    // keeps its place and new fields are appended. There is no "request_timestamp", because that
    // belongs to an attempt and not to the stored record.
    EXPECT_EQ(
        Engine::JsonText(stored->at(0)),
        R"({"revenue":0.002,"adNetwork":"X","count":3,"capped":false,"ad_mediation":"IronSource",)"
        R"("segment":null,"app_id":"","appsflyer_id":"fake-attribution-id","server_version":"v1","event_timestamp":"1760000000"})");

    // No frame has run since the record was tracked, yet the first upload is expected to carry the
    // time before this step. Its body is therefore made within `TrackImpression`, and only the
    // retry sees the clock five seconds later.
    clock->Advance(Engine::TimeSpan::FromSeconds(5));  // before the second attempt
    DrainQueue(tracker);
    const std::vector<std::string> uploads = impressions.Uploads(kIronSource);
    ASSERT_EQ(uploads.size(), 2u);
    // The event time stays the same in both attempts while the request time follows the clock.
    // Both are seconds since the Unix epoch, sent as strings.
    for (const auto& [upload, requested] : {std::pair{uploads[0], "1760000000"}, std::pair{uploads[1], "1760000005"}}) {
        const std::optional<Engine::JsonNode> sent = Engine::ParseJson(upload);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->at("request_timestamp"), requested);
        EXPECT_EQ(sent->at("event_timestamp"), "1760000000");
        // Checks the types after a full round trip through the preferences' format and the upload;
        // a revenue turned into a string would still look right in the text of a log.
        EXPECT_TRUE(sent->at("revenue").is_number_float());
        EXPECT_TRUE(sent->at("count").is_number_integer());
        EXPECT_TRUE(sent->at("capped").is_boolean());
    }
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AdImpressionTracker::kImpressionListKey));  // gone with the last record
}

// A null and an array are turned away before anything else happens: their 0.5 is not added to the
// sum, nothing is queued and no list is written.
TEST_F(AdImpressionTrackerTest, RecordThatIsNotAnObjectIsIgnored)
{
    Start();
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Engine::JsonNode(), "IronSource", 0.5);
    tracker.TrackImpression(Engine::JsonNode::array(), "IronSource", 0.5);
    EXPECT_EQ(tracker.QueuedCount(), 0u);
    EXPECT_DOUBLE_EQ(tracker.LifetimeRevenue(), 0.0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AdImpressionTracker::kImpressionListKey));
}

TEST(AdImpressionTrackerSdkTest, RecordCarriesTheLocalAppId)
{
    Servers::LoopbackServer server;
    ImpressionServer impressions(server);
    LxTests::SdkWorld world;
    // The configuration has to be in place before the world starts, since it names the server the
    // uploads go to.
    world.framework->configuration = LxTests::TrackingConfig(server);
    ASSERT_NE(world.Start(), nullptr);
    auto& tracker = world.engine.CreateObject("AdImpressionTracker").AddComponent<AdImpressionTracker>();
    tracker.Initialize();
    tracker.TrackImpression(Record(1), "IronSource", 0.01);
    // Uploads run on worker threads, so the test waits for the queue to empty instead of counting
    // frames.
    ASSERT_TRUE(world.engine.RunUntilWorkers([&] { return tracker.QueuedCount() == 0; }));
    const std::vector<std::string> uploads = impressions.Uploads(kIronSource);
    ASSERT_EQ(uploads.size(), 1u);
    const std::optional<Engine::JsonNode> sent = Engine::ParseJson(uploads[0]);
    ASSERT_TRUE(sent);
    // The id is filled in here because the SDK world has been started. On the plain framework of
    // the fixture the same field is an empty string.
    EXPECT_EQ(sent->at("app_id"), "com.drosk.Gildmoor");
}

// Follows one impression along the whole way: the network's event reaches the provider, the
// provider hands it to its tracker, and the tracker stores the revenue and uploads the record.
// Analytics and attribution are told about it on the same way.
TEST(AdImpressionTrackerSdkTest, MediatedImpressionReachesTheImpressionServer)
{
    Servers::LoopbackServer server;
    ImpressionServer impressions(server);
    LxTests::SdkWorld world;
    world.framework->configuration = LxTests::TrackingConfig(server);
    world.GrantAll();
    auto network = std::make_shared<Device::FakeMediationSdk>();
    auto attribution = std::make_shared<Device::FakeAttributionSdk>();
    // Both fakes are set before the world starts and the provider is made, so the provider
    // subscribes to the network object whose events are raised below.
    Device::MediationSdk::Set(network);
    Device::AttributionSdk::Set(attribution);
    ASSERT_NE(world.Start(), nullptr);

    // The provider as the ads start makes it, with the impression tracker this build carries.
    auto& provider = world.engine.CreateObject("IronSourceProvider").AddComponent<Lx::IronSourceProvider>();
    provider.SetConsent(true);
    provider.Initialize(false);
    // Confirms the concrete type first; with another tracker behind the interface the wait for an
    // upload below would only run out without saying why.
    ASSERT_NE(dynamic_cast<AdImpressionTracker*>(provider.ImpressionTracker()), nullptr);
    // The test plays the network's part and raises its events by hand, the end of initialization
    // first and then the impression.
    network->SdkInitializationCompleted.Raise();
    Device::IMediationSdk::Impression impression;
    impression.revenue = 0.004;
    impression.adNetwork = "SimNetwork";
    impression.adUnit = "interstitial";
    impression.instanceName = "Default";
    // This JSON is what becomes the uploaded record, so it repeats the typed fields that are
    // checked below. The typed `revenue` above feeds the sum and the attribution call.
    impression.allData = Engine::JsonNode{{"adNetwork", "SimNetwork"}, {"adUnit", "interstitial"}, {"revenue", 0.004}};
    network->ImpressionDataReady.Raise(impression);

    ASSERT_TRUE(world.engine.RunUntilWorkers([&] { return impressions.Uploads(kIronSource).size() == 1; }));
    const std::optional<Engine::JsonNode> sent = Engine::ParseJson(impressions.Uploads(kIronSource)[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->at("adNetwork"), "SimNetwork");
    EXPECT_EQ(sent->at("revenue"), 0.004);
    EXPECT_EQ(sent->at("ad_mediation"), "IronSource");
    EXPECT_EQ(sent->at("app_id"), "com.drosk.Gildmoor");
    EXPECT_EQ(sent->at("appsflyer_id"), attribution->appsFlyerId);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdImpressionTracker::kLifetimeRevenueKey), "0.004");
    // Exactly one event, because 0.004 stays below the lowest revenue floor of 0.1 and no floor
    // event joins it.
    ASSERT_EQ(world.framework->analytics->events.size(), 1u);
    EXPECT_EQ(world.framework->analytics->events[0].name, "ad_impression");
    ASSERT_EQ(attribution->adRevenues.size(), 1u);
    EXPECT_EQ(attribution->adRevenues[0].revenue, 0.004);
}

// A missing server address counts as a failed upload that is retried, not as a refusal, so the
// record stays queued and stored until some later launch can send it.
TEST(AdImpressionTrackerSdkTest, WithoutAConfiguredServerRecordsWait)
{
    GameTests::StudioFramework framework;  // no tracking node
    ASSERT_TRUE(framework.Start());
    auto& tracker = framework.Engine().CreateObject("AdImpressionTracker").AddComponent<AdImpressionTracker>();
    tracker.Initialize();
    tracker.TrackImpression(Record(1), "IronSource", 0.01);
    // Three frames end well within the pause of one second, which is why a single failure and a
    // single warning are expected.
    framework.Engine().StepFrames(3);
    EXPECT_EQ(tracker.QueuedCount(), 1u);
    EXPECT_EQ(tracker.FailCount(), 1.0f);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(AdImpressionTracker::kImpressionListKey));
    EXPECT_EQ(
        framework.Engine().Log().Messages(Engine::LogType::Warning),
        std::vector<std::string>{
            "AdImpressionTracker :: SendingImpressionData :: Upload failed (InvalidRequest); next attempt in 1 s"});
}

struct MediationCase {
    const char* name;
    // Passed to `TrackImpression` as it stands; the comparison behind the path is case-sensitive,
    // as the "mopub" row shows.
    const char* mediation;
    const char* path;
};

class AdImpressionTrackerMediationTest : public AdImpressionTrackerTest,
                                         public testing::WithParamInterface<MediationCase> {};

TEST_P(AdImpressionTrackerMediationTest, PathFollowsTheMediation)
{
    Start();
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Record(1), GetParam().mediation, 0.01);
    DrainQueue(tracker);
    EXPECT_EQ(impressions.Uploads(GetParam().path).size(), 1u);
    // The record must not go to both paths, so the other one is checked to be empty. `path` is
    // compared as text because `kMoPub` is a std::string.
    EXPECT_EQ(impressions.Uploads(GetParam().path == kMoPub ? kIronSource : kMoPub).size(), 0u);
}

// Paths are written out here instead of taken from `ImpressionServer`, so a changed constant on
// the server's side fails the test. A lower-case "mopub" goes to the IronSource path.
INSTANTIATE_TEST_SUITE_P(Mediations, AdImpressionTrackerMediationTest,
                         testing::Values(MediationCase{"MoPub", "MoPub", "/send-data/v1"},
                                         MediationCase{"IronSource", "IronSource", "/send-data/ironsource/v1"},
                                         MediationCase{"OtherCase", "mopub", "/send-data/ironsource/v1"}),
                         [](const auto& info) { return std::string(info.param.name); });

/* UPLOADS */

struct UploadCase {
    const char* name;
    // Used up one per upload in the order of arrival; after the last one the server accepts what
    // it receives.
    std::vector<Servers::HttpReply> replies;  // in front of the first record's uploads
    // Includes the refused attempts, so a retried record appears once for each try.
    std::vector<int> sent;                    // the records' numbers as the server received them
    std::vector<double> pauses;               // real seconds between an answer and the next upload
    std::optional<std::string> error;         // the one error logged
};

Servers::HttpReply Status(int status)
{
    Servers::HttpReply reply = Servers::HttpReply::Text(status, "Scripted.");
    // Success statuses get the body the tracker reads as "OK"; any other text would make it log an
    // error and break the rows that expect none.
    if (status >= 200 && status <= 299) reply.body = std::string(ImpressionServer::kOkBody);
    if (status == 204 || status == 304) reply.body.clear();  // answers that never have a body
    return reply;
}

// The status line says 200, but the connection closes after two bytes of the body. The tracker
// must take this as a lost connection and send the record again, not as a success.
Servers::HttpReply CutShort()
{
    Servers::HttpReply reply = Status(200);
    reply.closeAfterBodyBytes = 2;
    return reply;
}

class AdImpressionTrackerUploadTest : public AdImpressionTrackerTest, public testing::WithParamInterface<UploadCase> {};

TEST_P(AdImpressionTrackerUploadTest, AnswersDecideTheRecordsFate)
{
    Start();
    Engine::Time::timeScale = 0.0;  // a paused game: the pauses run on real time all the same
    // Scripted before the first impression is tracked, because tracking it already starts an
    // upload.
    impressions.ScriptReplies(kIronSource, GetParam().replies);
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Record(1), "IronSource", 0.01);
    tracker.TrackImpression(Record(2), "IronSource", 0.01);

    const std::vector<double> pauses = DrainQueue(tracker);
    EXPECT_EQ(Numbers(impressions.Uploads(kIronSource)), GetParam().sent);
    // An ASSERT, because the loop below indexes the expected pauses by the position in the
    // measured ones.
    ASSERT_EQ(pauses.size(), GetParam().pauses.size());
    for (std::size_t n = 0; n < pauses.size(); ++n) {
        // The pause ends in the frame that reaches it.
        EXPECT_GE(pauses[n], GetParam().pauses[n] - 1e-9) << n;
        // The upper bound leaves two frames, since a pause is only seen to end at a frame
        // boundary. The 1e-9 in the lower bound absorbs rounding in the summed frame times.
        EXPECT_LT(pauses[n], GetParam().pauses[n] + 2 * Engine::TestEngine::kFrameSeconds) << n;
    }
    EXPECT_EQ(tracker.QueuedCount(), 0u);
    // A delivered or dropped record clears the count of failures, so the next record begins
    // without any back-off.
    EXPECT_EQ(tracker.FailCount(), 0.0f);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AdImpressionTracker::kImpressionListKey));
    const std::vector<std::string> errors = engine.Log().Messages(Engine::LogType::Error);
    EXPECT_EQ(errors, GetParam().error ? std::vector<std::string>{*GetParam().error} : std::vector<std::string>{});
}

// After the n-th failure in a row the pause is n cubed seconds: three 500s give 1, 8 and 27, then
// record 1 is delivered and record 2 follows at once. Five uploads make four pauses. A 400 or 404
// drops the record with an error and without a pause, so each number appears once. 408 and 429 are
// 4xx statuses too but are retried, like 304, 600 and a lost connection. Any 2xx in the table
// removes the record, with or without a body.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdImpressionTrackerUploadTest,
    testing::Values(
        UploadCase{"ServerErrorsBackOffOnRealTime",
                   {Status(500), Status(500), Status(500)},
                   {1, 1, 1, 1, 2},
                   {1.0, 8.0, 27.0, 0.0},
                   std::nullopt},
        UploadCase{"BadRequestDropsTheRecord",
                   {Status(400)},
                   {1, 2},
                   {0.0},
                   "AdImpressionTracker :: SendingImpressionData :: Refused with status 400; the record is dropped"},
        UploadCase{"NotFoundDropsTheRecord",
                   {Status(404)},
                   {1, 2},
                   {0.0},
                   "AdImpressionTracker :: SendingImpressionData :: Refused with status 404; the record is dropped"},
        UploadCase{"TooManyRequestsRetries", {Status(429)}, {1, 1, 2}, {1.0, 0.0}, std::nullopt},
        UploadCase{"RequestTimeoutRetries", {Status(408)}, {1, 1, 2}, {1.0, 0.0}, std::nullopt},
        UploadCase{"RedirectStatusRetries", {Status(304)}, {1, 1, 2}, {1.0, 0.0}, std::nullopt},
        UploadCase{"UndefinedStatusRetries", {Status(600)}, {1, 1, 2}, {1.0, 0.0}, std::nullopt},
        UploadCase{"CreatedRemoves", {Status(201)}, {1, 2}, {0.0}, std::nullopt},
        UploadCase{"NoContentRemoves", {Status(204)}, {1, 2}, {0.0}, std::nullopt},
        UploadCase{"ConnectionLostRetries", {CutShort()}, {1, 1, 2}, {1.0, 0.0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdImpressionTrackerTest, LongOutageNeverPausesMoreThanFiveMinutes)
{
    Start();
    // Nine failures carry the cubes past the cap: the sixth gives 216 seconds, the seventh would
    // give 343 and is held at 300, as are the eighth and ninth.
    impressions.ScriptStatuses(kIronSource, std::vector<int>(9, 503));
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Record(1), "IronSource", 0.01);
    Engine::Time::timeScale = 0.0;
    constexpr double kFrame = 0.05;  // coarse frames: the outage lasts over twenty minutes of real time
    // The expected pauses add up to 1341 seconds, so the limit of 4000 leaves room for a wrong,
    // longer pause to be measured and reported instead of cutting the run short.
    const std::vector<double> pauses = DrainQueue(tracker, kFrame, 4000.0);
    const std::vector<double> expected = {1, 8, 27, 64, 125, 216, 300, 300, 300};
    ASSERT_EQ(pauses.size(), expected.size());
    for (std::size_t n = 0; n < pauses.size(); ++n) {
        EXPECT_GE(pauses[n], expected[n] - 1e-9) << n;
        EXPECT_LT(pauses[n], expected[n] + 2 * kFrame) << n;
    }
    // Nine refused attempts and the one that is accepted.
    EXPECT_EQ(impressions.Uploads(kIronSource).size(), 10u);
    EXPECT_EQ(tracker.FailCount(), 0.0f);
}

struct ReplyCase {
    const char* name;
    // Sent with status 200 in each row; only the text differs.
    const char* body;
    Engine::LogType type;
    const char* line;
};

class AdImpressionTrackerReplyTest : public AdImpressionTrackerTest, public testing::WithParamInterface<ReplyCase> {};

// The status alone decides that the record is delivered. The body only chooses what is logged, so
// a reply that reports an error must not cause a second upload.
TEST_P(AdImpressionTrackerReplyTest, AnySuccessRemovesTheRecordWhateverItsBody)
{
    Start();
    impressions.ScriptReplies(kIronSource, {Servers::HttpReply::Text(200, GetParam().body, "application/json")});
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Record(1), "IronSource", 0.01);
    DrainQueue(tracker);
    EXPECT_EQ(tracker.QueuedCount(), 0u);
    EXPECT_EQ(impressions.Uploads(kIronSource).size(), 1u);
    EXPECT_TRUE(engine.Log().Contains(GetParam().type, GetParam().line)) << engine.Log().Dump();
}

// A reply without "status" is treated like one that reports an error, and its "message" ends the
// log line. The text `ok` is not JSON and fails at its first byte; `["ok"]` is valid JSON but not
// an object, so it gets a different reason.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AdImpressionTrackerReplyTest,
    testing::Values(ReplyCase{"Ok", R"({"status":"ok"})", Engine::LogType::Log,
                              "AdImpressionTracker :: SendingImpressionData :: OK"},
                    ReplyCase{"ServerError", R"({"status":"error","message":"x"})", Engine::LogType::Error,
                              "AdImpressionTracker :: SendingImpressionData :: Server Error :: x"},
                    ReplyCase{"NoStatus", R"({"message":"late"})", Engine::LogType::Error,
                              "AdImpressionTracker :: SendingImpressionData :: Server Error :: late"},
                    ReplyCase{"NotJson", "ok", Engine::LogType::Error,
                              "AdImpressionTracker :: SendingImpressionData :: Can't Deserialize server response :: "
                              "syntax error at byte 1"},
                    ReplyCase{"NotAnObject", R"(["ok"])", Engine::LogType::Error,
                              "AdImpressionTracker :: SendingImpressionData :: Can't Deserialize server response :: "
                              "the reply is not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdImpressionTrackerTest, RecordsNeverReachTheLog)
{
    Start();
    // Takes the log through all three outcomes: the first record fails with 500 and is dropped on
    // its retry with 400, then the second is accepted. That makes three uploads.
    impressions.ScriptStatuses(kIronSource, {500, 400});
    AdImpressionTracker& tracker = Launch();
    Engine::JsonNode record = Record(1);
    // A text that occurs nowhere else, so finding it in the log can only mean that a record's
    // content was written there.
    record["marker"] = "do-not-log-7f3a";
    tracker.TrackImpression(record, "IronSource", 0.01);
    tracker.TrackImpression(record, "IronSource", 0.01);
    DrainQueue(tracker);
    EXPECT_EQ(impressions.Uploads(kIronSource).size(), 3u);
    EXPECT_EQ(engine.Log().Dump().find("do-not-log-7f3a"), std::string::npos) << engine.Log().Dump();
}

struct HoldCase {
    const char* name;
    bool disableComponent;  // else deactivate the object
};

class AdImpressionTrackerHoldTest : public AdImpressionTrackerTest, public testing::WithParamInterface<HoldCase> {
protected:
    // Both ways of stopping a component must give the same result, though the engine reports them
    // differently: one changes the component itself, the other the object that carries it.
    void Hold(AdImpressionTracker& tracker, bool held) const
    {
        if (GetParam().disableComponent) {
            tracker.enabled = !held;
        } else {
            tracker.gameObject().SetActive(!held);
        }
    }
};

TEST_P(AdImpressionTrackerHoldTest, HoldingStopsTheUploadsAndResumingSendsEachRecordInTurn)
{
    Start();
    impressions.ScriptStatuses(kIronSource, {500});
    AdImpressionTracker& tracker = Launch();
    tracker.TrackImpression(Record(1), "IronSource", 0.01);
    // Waits until the first answer has been handled, so the hold begins while the tracker is
    // pausing and not while a transfer is under way.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return tracker.FailCount() == 1.0f; }));  // pausing for a second
    Hold(tracker, true);
    // Tracking goes on while uploads are held; the record is queued behind the first.
    tracker.TrackImpression(Record(2), "IronSource", 0.01);
    engine.StepFrames(180);  // well past the pause
    EXPECT_EQ(impressions.Uploads(kIronSource).size(), 1u);
    EXPECT_EQ(tracker.QueuedCount(), 2u);

    // The failed record is still at the head of the queue, so it is tried again before record 2.
    // If the interrupted loop also went on, a number would appear more often than expected below.
    Hold(tracker, false);
    DrainQueue(tracker);
    // One loop only: the head again, then the record behind it, each delivered once.
    EXPECT_EQ(Numbers(impressions.Uploads(kIronSource)), (std::vector<int>{1, 1, 2}));
    // The scripted 500 is a retry and not an error, so the log must stay without errors through
    // the hold and the resumption.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Holds, AdImpressionTrackerHoldTest,
                         testing::Values(HoldCase{"ObjectDeactivated", false}, HoldCase{"ComponentDisabled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unusable revenue affects the sum only; the record itself is still queued for upload. The
// exact match also shows that one warning is logged for it and that it holds nothing from the
// record.
TEST_F(AdImpressionTrackerTest, RevenueThatIsNoAmountIsNamedWithoutTheRecord)
{
    Start();
    AdImpressionTracker& tracker = Launch();
    Engine::JsonNode record = Record(1);
    record["marker"] = "do-not-log-51c2";
    tracker.TrackImpression(record, "IronSource", kNaN);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              std::vector<std::string>{"AdImpressionTracker :: TrackImpression :: The revenue is not an amount; the "
                                       "lifetime revenue stays as it is"});
    EXPECT_EQ(tracker.QueuedCount(), 1u);
    EXPECT_EQ(engine.Log().Dump().find("do-not-log-51c2"), std::string::npos);
}

/* RESTARTS */

TEST_F(AdImpressionTrackerTest, StoredRecordsGoFirstOldestFirst)
{
    Start();
    // Each entry has different members, which shows that stored records are read as free-form JSON
    // and not against fixed fields.
    Engine::PlayerPrefs::SetString(AdImpressionTracker::kImpressionListKey,
                                   R"([{"n":1,"revenue":0.5},{"n":2,"name":"b"},{"n":3,"ok":true}])");
    AdImpressionTracker& tracker = Launch();
    EXPECT_EQ(tracker.QueuedCount(), 3u);
    tracker.TrackImpression(Record(4), "IronSource", 0.01);
    DrainQueue(tracker);
    // The stored entries have no "ad_mediation" and are still found under the IronSource path, so
    // that path also serves records that do not name a mediation.
    const std::vector<std::string> uploads = impressions.Uploads(kIronSource);
    EXPECT_EQ(Numbers(uploads), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(uploads.size(), 4u);
    const std::optional<Engine::JsonNode> first = Engine::ParseJson(uploads[0]);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->at("revenue").is_number_float());
    // The stored text has no such field; it is added when the record is sent, for restored records
    // as for new ones.
    EXPECT_TRUE(first->contains("request_timestamp"));
}

TEST(AdImpressionTrackerRestartTest, RecordsLeftByAnOutageGoFirstAtTheNextLaunch)
{
    Servers::LoopbackServer server;
    ImpressionServer impressions(server);
    Engine::TempDir data;
    Engine::TestEngineOptions options;
    // Both frameworks are built from the same options, so the second one opens the preferences
    // file that the first one wrote.
    options.filePreferences = true;  // the store of a device, kept between the launches
    options.dataFolder = data.Path();
    {
        GameTests::StudioFramework framework(options, LxTests::TrackingNode(server));
        ASSERT_TRUE(framework.Start());
        // More failures than the first launch can use up, so none of its records gets through.
        impressions.ScriptStatuses(kIronSource, std::vector<int>(8, 503));
        auto& tracker = framework.Engine().CreateObject("AdImpressionTracker").AddComponent<AdImpressionTracker>();
        tracker.Initialize();
        for (const int number : {1, 2, 3})
            tracker.TrackImpression(Record(number), "IronSource", 0.01);
        // One handled failure is enough: the tracker now pauses for a second, and the scope ends
        // before it tries again.
        ASSERT_TRUE(framework.Engine().RunUntilWorkers([&] { return tracker.FailCount() == 1.0f; }));
        EXPECT_EQ(tracker.QueuedCount(), 3u);
    }  // the launch ends during the pause
    // Removes the failures left in the script, so the second launch's uploads are accepted.
    impressions.ScriptStatuses(kIronSource, {});
    // Counted after the first framework has been destroyed, so no late upload of the first launch
    // can be taken for one of the second.
    const std::size_t refused = impressions.Uploads(kIronSource).size();

    GameTests::StudioFramework framework(options, LxTests::TrackingNode(server));
    ASSERT_TRUE(framework.StartWithRemoteValues({}));
    auto& tracker = framework.Engine().CreateObject("AdImpressionTracker").AddComponent<AdImpressionTracker>();
    tracker.Initialize();
    EXPECT_EQ(tracker.QueuedCount(), 3u);
    // The sum is restored with the records: three impressions of 0.01 from the first launch.
    EXPECT_DOUBLE_EQ(tracker.LifetimeRevenue(), 0.03);
    tracker.TrackImpression(Record(4), "IronSource", 0.01);
    ASSERT_TRUE(framework.Engine().RunUntilWorkers([&] { return tracker.QueuedCount() == 0; }));
    const std::vector<std::string> uploads = impressions.Uploads(kIronSource);
    // Skips the attempts refused during the outage and leaves what the second launch sent: the
    // three old records first, then the new one.
    EXPECT_EQ(Numbers({uploads.begin() + static_cast<std::ptrdiff_t>(refused), uploads.end()}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(framework.Engine().Log().Count(Engine::LogType::Error), 0u) << framework.Engine().Log().Dump();
}

struct CorruptCase {
    const char* name;
    const char* stored;
    // Records still queued after loading; the entries around an unreadable one are kept.
    std::size_t kept;
    const char* error;
};

class AdImpressionTrackerCorruptTest : public AdImpressionTrackerTest,
                                       public testing::WithParamInterface<CorruptCase> {};

// Loading reports the problem but leaves the stored text as it is. The next tracked impression
// writes the whole queue again and replaces it.
TEST_P(AdImpressionTrackerCorruptTest, StartsWithWhatCanBeReadAndReplacesTheTextAtTheNextWrite)
{
    Start();
    // Kept records start to upload as soon as they are loaded; an accepted one would leave the
    // queue and spoil the counts below.
    impressions.ScriptStatuses(kIronSource, std::vector<int>(8, 500));  // keep everything queued
    Engine::PlayerPrefs::SetString(AdImpressionTracker::kImpressionListKey, GetParam().stored);
    AdImpressionTracker& tracker = Launch();
    EXPECT_EQ(
        engine.Log().Messages(Engine::LogType::Error),
        std::vector<std::string>{std::string(kTrackerPrefix) +
                                 "DeserializeImpressions :: Can't Deserialize impression list :: " + GetParam().error});
    EXPECT_EQ(tracker.QueuedCount(), GetParam().kept);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdImpressionTracker::kImpressionListKey), GetParam().stored);

    // No frame has run since the launch, so this call is what changes the stored text.
    tracker.TrackImpression(Record(9), "IronSource", 0.01);
    const std::optional<Engine::JsonNode> stored =
        Engine::ParseJson(Engine::PlayerPrefs::GetString(AdImpressionTracker::kImpressionListKey));
    ASSERT_TRUE(stored && stored->is_array());
    // For the stray entries this is 3: the records 1 and 2 that were kept and the new one, which
    // must be the last.
    EXPECT_EQ(stored->size(), GetParam().kept + 1);
    EXPECT_EQ(stored->back().at("n"), 9);
}

// `[{"n":1}` has eight bytes and lacks its closing bracket, so the error is at byte 9, just past
// the end, and nothing is kept even though one whole object was there. A valid object in place of
// the array keeps nothing either. In the last text, 7 and "x" are passed over and counted in the
// error.
INSTANTIATE_TEST_SUITE_P(
    Texts, AdImpressionTrackerCorruptTest,
    testing::Values(CorruptCase{"Broken", R"([{"n":1})", 0, "syntax error at byte 9"},
                    CorruptCase{"NotAnArray", R"({"n":1})", 0, "the stored list is not a JSON array"},
                    CorruptCase{"StrayEntries", R"([{"n":1},7,"x",{"n":2}])", 2, "2 entries are not records"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
