/*
 * Drives TovixWaterfallSource through its whole path: reading the configuration, waiting for
 * consent, fetching the advertising identifier, posting the queue request and handing the parsed
 * entries to the unit controllers. A loopback ad server plays the service and records requests,
 * while doubles stand in for consent, identifier, metadata and controllers. Tests set the flags,
 * statuses and replies first and then call Start, because a query may go out from within it.
 * Results are read from the recorded requests, the engine's log and the map of controllers.
 */
#include "monetization/crosspromo/tovix/TovixWaterfallSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Time.h"
#include "engine/math/Vector2.h"
#include "engine/net/Http.h"
#include "framework/core/Exception.h"
#include "framework/services/locale/RegionInfo.h"
#include "framework/services/locale/SystemLocaleProvider.h"
#include "framework/services/localization/CultureInfo.h"
#include "monetization/crosspromo/BannerController.h"
#include "monetization/crosspromo/tovix/TovixConfigNode.h"
#include "monetization/crosspromo/tovix/internal/TovixSupport.h"
#include "servers/AdServer.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/tovix/TovixTestDoubles.h"

namespace {

using CrossPromoTests::ConsentStatus;
using CrossPromoTests::ConsentType;
using CrossPromoTests::FakeConsentService;
using CrossPromoTests::FixedMetadataService;
using CrossPromoTests::RecordingController;
using CrossPromoTests::ScriptedAdvertisingIdService;
using Engine::LogType;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::IAdUnitController;
using Halvern::CrossPromo::WaterfallEntry;
using Halvern::CrossPromo::Tovix::TovixServices;
using Halvern::CrossPromo::Tovix::TovixWaterfallSource;
using Answer = ScriptedAdvertisingIdService::Answer;
using Strings = std::vector<std::string>;

constexpr const char* kZeroIdfa = "00000000-0000-0000-0000-000000000000";
// Has to equal the default `id` of ScriptedAdvertisingIdService, which the source receives when
// the fetch succeeds.
constexpr const char* kFetchedIdfa = "38400000-8cf0-11bd-b23e-10b96e40000d";

// A reply for "com.drosk.Gildmoor" with one ad of every unit; "{server}" is the stand-in's address.
constexpr const char* kFullReply = R"({"appId":"com.drosk.Gildmoor","queueAdUnits":{
  "banners":[{"appId":"com.drosk.Tidepool","appStoreProductPageId":"pp1","alternativeClickUrl":"","appName":"Tidepool",
    "clickUrl":"{server}/click/302/com.drosk.Tidepool","impressionUrl":"{server}/impression/b","mediaType":"image",
    "assets":{"standardBannerUrl":"{server}/crosspromo/banner.png","ipadBannerUrl":"{server}/crosspromo/wide.png"}}],
  "interstitials":[{"appId":"com.drosk.Emberfall","appStoreProductPageId":"","alternativeClickUrl":"https://alt.test/",
    "appName":"Emberfall","clickUrl":"{server}/click/200/com.drosk.Emberfall","impressionUrl":"","mediaType":"video",
    "assets":{"htmlUrl":"{server}/crosspromo/host.html","videoUrl":"{server}/crosspromo/i.video"}}],
  "rewarded":[{"appId":"com.drosk.Tidepool","appStoreProductPageId":null,"alternativeClickUrl":null,"appName":"Tidepool",
    "clickUrl":"c","impressionUrl":null,"mediaType":"video",
    "assets":{"htmlUrl":"{server}/crosspromo/host.html","videoUrl":"{server}/crosspromo/r.video"}}],
  "embeddedSquares":[{"appId":"com.drosk.Emberfall","appName":"Emberfall","clickUrl":"s","mediaType":"video",
    "assets":{"videoUrl":"{server}/crosspromo/s.video"}},
    {"appId":"com.drosk.Bare","appName":"Bare","clickUrl":"t","mediaType":"video"}]}})";

class TovixWaterfallSourceTest : public CrossPromoTests::CrossPromoTest {
protected:
    TovixWaterfallSourceTest()
    {
        // The locale `de` and `DE` is where `deviceLanguage` and `regionCode` in QueueBody come
        // from. The provider is static state, so the destructor resets it to keep it from reaching
        // the next test.
        Halvern::Metadata::SystemLocaleProvider::Initialize(Device::Android::DeviceLocale{"de", "DE"},
                                                            Halvern::Localization::CultureInfo::InvariantCulture(),
                                                            Halvern::Metadata::RegionInfo::CurrentRegion());
        consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
        WriteTovixNode();
    }
    ~TovixWaterfallSourceTest() override { Halvern::Metadata::SystemLocaleProvider::Reset(); }

    /// Configure the connector to the stand-in, under a path and query of its own, with more members when given.
    void WriteTovixNode(const std::string& members = {})
    {
        WriteConfig({}, true,
                    R"(,"CrossPromo.Tovix":{"serviceUrl":")" + server.Url("/v2/x?q=1") +
                        R"(","bannerHtmlContainer":"https://content.test/banner.html")" + members + "}");
    }
    // Initializes the source with a lookup that creates a controller when a unit is first asked
    // for. The size of `controllers` therefore tells how many units were looked up. Pointers into
    // a std::map stay valid as it grows, so the source may keep one while others are added.
    void Start()
    {
        source.Initialize([this](AdUnit unit) -> IAdUnitController* {
            // Returns before the map is touched, so a refused lookup leaves no controller behind.
            if (!lookupAnswers) return nullptr;
            return &controllers[unit];
        });
    }
    /// Step frames until the stand-in has answered `count` queue requests.
    bool UntilQueries(std::size_t count)
    {
        return engine.RunUntilWorkers([&] { return ads.HitCount("/api/queue") >= count; });
    }
    /// Step frames until a line of this type and text is logged.
    bool UntilLogged(LogType type, const std::string& text)
    {
        return engine.RunUntilWorkers([&] { return engine.Log().Contains(type, text); });
    }
    /// Step frames until every request sent has been answered and its answer handled.
    void Settle()
    {
        // An answered request may still have its handler to run, hence the extra frame. When
        // nothing was sent the condition already holds, so this also serves the cases that expect
        // no query.
        EXPECT_TRUE(engine.RunUntilWorkers([] { return Engine::Http::PendingCount() == 0; }));
        engine.StepFrames(1);
    }
    /// Return the bodies of the queue requests received.
    Strings QueueBodies() const
    {
        Strings bodies;
        for (const Servers::RecordedRequest& request : server.RequestsTo("/api/queue"))
            bodies.push_back(request.body);
        return bodies;
    }
    /// Return the body a queue request carries with this identifier and these units.
    static std::string QueueBody(const std::string& idfa,
                                 const std::string& units = R"("banner","video","interstitial","rewarded")")
    {
        // Compared as a whole text, so the order of the members and of the units matters. The
        // default names four units; a test that switches some off passes the shorter list.
        return R"({"idfa":")" + idfa +
               R"(","idfv":null,"appId":"com.drosk.Gildmoor","regionCode":"DE","deviceLanguage":"de","adUnits":[)" +
               units + "]}";
    }
    /// Return the first waterfall the unit's controller got.
    const std::vector<WaterfallEntry>& Waterfall(AdUnit unit)
    {
        // Static, so that the reference returned for a unit without a waterfall doesn't dangle.
        static const std::vector<WaterfallEntry> none;
        const RecordingController& controller = controllers[unit];
        return controller.waterfalls.empty() ? none : controller.waterfalls.front();
    }

    Servers::AdServer ads{server};
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    std::shared_ptr<ScriptedAdvertisingIdService> advertisingId = std::make_shared<ScriptedAdvertisingIdService>();
    std::shared_ptr<FixedMetadataService> metadata = std::make_shared<FixedMetadataService>();
    bool withConsent = true;
    bool withAdvertisingId = true;
    bool lookupAnswers = true;
    std::map<AdUnit, RecordingController> controllers;
    // The flags are read when the source asks for its services, so they have to be set before
    // Start. Being declared last, the source is destroyed before the controllers and doubles it
    // may point to.
    TovixWaterfallSource source{[this] {
        return TovixServices{withConsent ? consent : nullptr, withAdvertisingId ? advertisingId : nullptr, metadata};
    }};
};

TEST_F(TovixWaterfallSourceTest, PostsTheQueryAtTheServersRootWithTheFixedBody)
{
    Start();
    ASSERT_TRUE(UntilQueries(1));
    const std::vector<Servers::RecordedRequest> requests = server.RequestsTo("/api/queue");
    // Leaves the test if the count is wrong, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].query, "");
    EXPECT_EQ(requests[0].body, QueueBody(kFetchedIdfa));
    EXPECT_EQ(requests[0].Header("Content-Type"), std::optional<std::string>("application/json"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "Initializing TOVIX waterfall source"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "Querying " + server.Url("/api/queue") + " on attempt 1 of 3"));
    ASSERT_TRUE(UntilLogged(LogType::Log,
                            "[tovix] queue request was successful, but no content is available for "
                            "this app."));  // the stand-in has no reply for this app yet
    // No content means that no controller was even looked up.
    EXPECT_TRUE(controllers.empty());
}

// One row of consent and fetch: the first four values after the name set up the doubles, the rest
// is what has to come out. `sentIdfa` without a value means that no query is made, which differs
// from sending the zero identifier.
struct ConsentCase {
    const char* name;
    std::optional<ConsentStatus> status;  // none: no consent service
    bool withAdvertisingId;
    Answer answer;
    std::optional<std::string> sentIdfa;  // none: no query
    int questions;                        // to the advertising-identifier service
    LogType lineType;
    std::string line;  // a line the case logs; empty for none
};

class TovixWaterfallSourceConsentTest : public TovixWaterfallSourceTest,
                                        public testing::WithParamInterface<ConsentCase> {};

TEST_P(TovixWaterfallSourceConsentTest, TheIdentifierSentFollowsConsentAndTheFetch)
{
    const ConsentCase& row = GetParam();
    // A row without a status takes the consent service away altogether, instead of presetting
    // Unknown, which would make the source wait.
    withConsent = row.status.has_value();
    withAdvertisingId = row.withAdvertisingId;
    advertisingId->answer = row.answer;
    if (row.status) consent->Preset(ConsentType::AdvertisingIdentifier, *row.status);
    Start();
    Settle();
    // Compares the full list of bodies, so a second query would fail the row as well as a missing
    // one.
    EXPECT_EQ(QueueBodies(), row.sentIdfa ? Strings{QueueBody(*row.sentIdfa)} : Strings{});
    if (!row.line.empty()) EXPECT_TRUE(engine.Log().Contains(row.lineType, row.line)) << engine.Log().Dump();
    EXPECT_EQ(advertisingId->questions, row.questions);
}

// The rows separate two kinds of trouble. When the service answers that it has no identifier, or
// gives an error message, the query still goes out with the zero identifier. When the call throws
// or its task fails, an error is logged and nothing is sent. Denied consent asks the service no
// question at all, and a missing consent service is warned about but doesn't hold back the
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, TovixWaterfallSourceConsentTest,
    testing::Values(
        ConsentCase{"Granted", ConsentStatus::Granted, true, Answer::Id, kFetchedIdfa, 1, LogType::Log, ""},
        ConsentCase{"Denied", ConsentStatus::Denied, true, Answer::Id, kZeroIdfa, 0, LogType::Log, ""},
        ConsentCase{"Unsupported", ConsentStatus::Granted, true, Answer::Unsupported, kZeroIdfa, 1, LogType::Log,
                    "[tovix] This platform does not support advertising identifier."},
        ConsentCase{"ErrorMessage", ConsentStatus::Granted, true, Answer::ErrorMessage, kZeroIdfa, 1, LogType::Error,
                    "[tovix] There was an error fetching advertising identifier Play services are missing."},
        ConsentCase{"FetchThrows", ConsentStatus::Granted, true, Answer::Throw, std::nullopt, 1, LogType::Error,
                    "[tovix] Error fetching Advertising Identifier. Play services are missing."},
        ConsentCase{"FetchFails", ConsentStatus::Granted, true, Answer::FailTask, std::nullopt, 1, LogType::Error,
                    "[tovix] Error fetching Advertising Identifier. Play services are missing."},
        ConsentCase{"NoConsentService", std::nullopt, true, Answer::Id, kFetchedIdfa, 1, LogType::Warning,
                    "[tovix] Consent Service implementation is not available in project. App might be liable for "
                    "using IDFA w/o consent."},
        ConsentCase{"NoAdvertisingIdService", ConsentStatus::Granted, false, Answer::Id, kZeroIdfa, 0, LogType::Warning,
                    "[tovix] Advertisements service is not available in the project, and the advertising identifier "
                    "can't be fetched"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TovixWaterfallSourceTest, UnknownConsentWaitsForTheIdentifiersStatus)
{
    // Replaces the Granted status the fixture's constructor has preset.
    consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown);
    Start();
    consent->Change(ConsentType::Analytics, ConsentStatus::Granted);              // another type: still waiting
    consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown);  // still unknown: waits again
    engine.StepFrames(5);
    // Pending and received requests are both checked, so one that is under way but not yet served
    // is noticed too.
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(advertisingId->questions, 0);

    consent->ChangeOnWorker(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);  // as the relay raises it
    // The change came from a worker, so frames have to run before the query is made.
    ASSERT_TRUE(UntilQueries(1));
    EXPECT_EQ(QueueBodies(), Strings{QueueBody(kFetchedIdfa)});
    // Lets the first query finish, so that anything pending after the next change could only be a
    // new one.
    Settle();
    consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);  // once per start
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
    EXPECT_EQ(ads.HitCount("/api/queue"), 1u);
}

TEST_F(TovixWaterfallSourceTest, AConsentStatusOutsideTheThreeIsAnArgumentError)
{
    consent->Preset(ConsentType::AdvertisingIdentifier, static_cast<ConsentStatus>(7));
    // The error has to come out of Initialize itself, before any request is made.
    EXPECT_THROW(Start(), Halvern::ArgumentOutOfRangeError);
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
}

TEST_F(TovixWaterfallSourceTest, ServerErrorsAreRetriedThreeTimesThreeSecondsApart)
{
    // Four failures for three expected attempts: if a fourth attempt were made, it would also meet
    // a 500 and show up in the count.
    ads.ScriptStatuses("/api/queue", {500, 500, 500, 500});
    Start();
    ASSERT_TRUE(UntilQueries(1));
    const double firstAt = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(UntilLogged(LogType::Warning,
                            "[tovix] Could not fetch data from server on attempt 1 of 3. Http return code: "
                            "InternalServerError. Waiting 3 seconds to retry."));
    // Stops 0.2 seconds short of the wait. If the first request was seen at 10.0, the count still
    // has to be 1 just after 12.8, and the second request may not be seen before 13.0.
    engine.RunUntil([&] { return Engine::Time::realtimeSinceStartup() > firstAt + 2.8; }, 4.0);
    EXPECT_EQ(ads.HitCount("/api/queue"), 1u);  // a retry waits its 3 seconds
    ASSERT_TRUE(UntilQueries(2));
    EXPECT_GE(Engine::Time::realtimeSinceStartup(), firstAt + 3.0);
    ASSERT_TRUE(UntilLogged(LogType::Error, "[tovix] Could not fetch queue data after 3 failed attempts."));
    // The condition never holds, so this runs for its full 4 seconds, longer than the 3 seconds
    // between attempts. A further retry would fall within that time.
    engine.RunUntil([] { return false; }, 4.0);
    EXPECT_EQ(ads.HitCount("/api/queue"), 3u);
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              (Strings{"[tovix] Could not fetch data from server on attempt 1 of 3. Http return code: "
                       "InternalServerError. Waiting 3 seconds to retry.",
                       "[tovix] Could not fetch data from server on attempt 2 of 3. Http return code: "
                       "InternalServerError. Waiting 3 seconds to retry.",
                       "[tovix] Could not fetch data from server on attempt 3 of 3. Http return code: "
                       "InternalServerError. Waiting 3 seconds to retry."}));
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u);
}

TEST_F(TovixWaterfallSourceTest, NoAnswerIsAFailedAttemptWithCodeZero)
{
    // The server goes away at the end of the block, so the request gets no HTTP status at all,
    // which the source logs as code 0.
    std::string closed;
    {
        Servers::LoopbackServer gone;
        closed = gone.Url("/");
    }
    WriteConfig({}, true, R"(,"CrossPromo.Tovix":{"serviceUrl":")" + closed + R"("})");
    Start();
    ASSERT_TRUE(UntilLogged(LogType::Warning,
                            "[tovix] Could not fetch data from server on attempt 1 of 3. Http return code: 0. Waiting "
                            "3 seconds to retry."));
    source.Deinitialize();  // the retry that comes later is dropped
    // Runs past the 3 seconds after which the retry is due. Another attempt would fail in the same
    // way and add a second warning.
    engine.RunUntil([] { return false; }, 3.5);
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 1u);
}

TEST_F(TovixWaterfallSourceTest, BadRequestIsLoggedOnceWithoutTheRequestBody)
{
    // Unlike a 500, a 400 ends the query at the first attempt.
    ads.ScriptStatuses("/api/queue", {400});
    Start();
    ASSERT_TRUE(UntilLogged(LogType::Error,
                            "[tovix] Bad Request. No retry attempts will be made.\nRequest sent:<not logged>\n"
                            "Response received:Scripted status 400."));
    // Longer than the 3 seconds a retry would wait, so an attempt that shouldn't happen has time
    // to appear.
    engine.RunUntil([] { return false; }, 4.0);
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
    EXPECT_EQ(ads.HitCount("/api/queue"), 1u);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u);
    // The request body holds the identifier, so the whole log is searched for it.
    EXPECT_EQ(engine.Log().Dump().find(kFetchedIdfa), std::string::npos);
}

TEST_F(TovixWaterfallSourceTest, EveryUnitGetsItsEntriesInReplyOrder)
{
    // Published before Start, so that the first query already finds the reply.
    ads.PublishQueue("com.drosk.Gildmoor", kFullReply);
    Start();
    // Each unit with entries causes one lookup, so four controllers mean that the reply has
    // reached the four units.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return controllers.size() == 4; }));
    const std::string base = server.BaseUrl();

    ASSERT_EQ(Waterfall(AdUnit::Banner).size(), 1u);
    const WaterfallEntry& banner = Waterfall(AdUnit::Banner)[0];
    EXPECT_EQ(banner.internalId, "com.drosk.Tidepool");
    EXPECT_EQ(banner.targetPlacement, "default");
    // A banner's host page comes from `bannerHtmlContainer` in the configuration, while the
    // interstitial below takes its own from `htmlUrl` in the reply.
    EXPECT_EQ(banner.hostAssetUrl, "https://content.test/banner.html");
    // The creative is filed under `video` even though this ad's media type is `image`. The same
    // address also serves as `creationId`.
    EXPECT_EQ(banner.contentAssetsUrl,
              (std::map<std::string, std::string>{{"video", base + "/crosspromo/banner.png"}}));
    EXPECT_EQ(banner.creationId, base + "/crosspromo/banner.png");
    EXPECT_EQ(banner.impressionUrl, base + "/impression/b");
    EXPECT_EQ(banner.clickUrl, base + "/click/302/com.drosk.Tidepool");
    EXPECT_EQ(banner.displayName, "Tidepool");
    EXPECT_EQ(banner.mediaType, "image");
    EXPECT_EQ(banner.appStoreProductPageId, "pp1");

    const WaterfallEntry& interstitial = Waterfall(AdUnit::Interstitial).at(0);
    EXPECT_EQ(interstitial.hostAssetUrl, base + "/crosspromo/host.html");
    EXPECT_EQ(interstitial.contentAssetsUrl.at("video"), base + "/crosspromo/i.video");
    EXPECT_EQ(interstitial.creationId, base + "/crosspromo/i.video");
    EXPECT_EQ(interstitial.alternativeClickUrl, "https://alt.test/");

    const WaterfallEntry& rewarded = Waterfall(AdUnit::Rewarded).at(0);  // nulls read as empty texts
    EXPECT_EQ(rewarded.appStoreProductPageId, "");
    EXPECT_EQ(rewarded.alternativeClickUrl, "");
    EXPECT_EQ(rewarded.impressionUrl, "");

    const std::vector<WaterfallEntry>& squares = Waterfall(AdUnit::EmbeddedSquare);
    ASSERT_EQ(squares.size(), 2u);
    // This ad's assets name no `htmlUrl`, so the host address stays empty while the video is still
    // taken.
    EXPECT_EQ(squares[0].hostAssetUrl, "");
    EXPECT_EQ(squares[0].contentAssetsUrl.at("video"), base + "/crosspromo/s.video");
    EXPECT_EQ(squares[1].internalId, "com.drosk.Bare");  // no asset record: no files, never ready
    EXPECT_EQ(squares[1].contentAssetsUrl, (std::map<std::string, std::string>{{"video", ""}}));
    for (const auto& [unit, controller] : controllers) {
        // One reply gives one call for each controller, with the unit's entries together in a
        // single list.
        EXPECT_EQ(controller.waterfalls.size(), 1u);
        EXPECT_TRUE(controller.allOnMainThread);
    }
}

class TovixWaterfallSourceBannerWidthTest : public TovixWaterfallSourceTest,
                                            public testing::WithParamInterface<std::pair<float, const char*>> {};

TEST_P(TovixWaterfallSourceBannerWidthTest, OnlyBannersWiderThan700TakeTheWideCreative)
{
    // The supported size is static state of BannerController and has to be in place before the
    // reply is turned into entries.
    Halvern::CrossPromo::BannerController::SetSupportedBannerSize(Engine::Vector2(GetParam().first, 90.0f));
    ads.PublishQueue("com.drosk.Gildmoor", kFullReply);
    Start();
    // Waits for the waterfall itself. The operator[] here adds the banner controller, so its mere
    // presence would prove nothing.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return !controllers[AdUnit::Banner].waterfalls.empty(); }));
    EXPECT_EQ(Waterfall(AdUnit::Banner).at(0).contentAssetsUrl.at("video"), server.Url(GetParam().second));
}

// The limit itself still takes the standard creative: 700 gives `standardBannerUrl` and 701 gives
// `ipadBannerUrl`.
INSTANTIATE_TEST_SUITE_P(Widths, TovixWaterfallSourceBannerWidthTest,
                         testing::Values(std::make_pair(700.0f, "/crosspromo/banner.png"),
                                         std::make_pair(701.0f, "/crosspromo/wide.png")),
                         [](const auto& info) { return info.param.first > 700.0f ? "Wide" : "Standard"; });

TEST_F(TovixWaterfallSourceTest, OnlyTheUnitsAskedForAreQueriedAndFilled)
{
    // Three of the four switches are off, which removes `banner`, `video` and `interstitial` from
    // the query. `queryForRewarded` isn't written, and the unit is still queried, so an absent
    // switch counts as on.
    WriteTovixNode(R"(,"queryForBanners":false,"queryForEmbeddedSquare":false,"queryForInterstitials":false)");
    ads.PublishQueue("com.drosk.Gildmoor", kFullReply);
    Start();
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return !controllers[AdUnit::Rewarded].waterfalls.empty(); }));
    EXPECT_EQ(QueueBodies(), Strings{QueueBody(kFetchedIdfa, R"("rewarded")")});
    EXPECT_EQ(controllers.size(), 1u);  // the reply's banners and the rest fill nothing
}

TEST_F(TovixWaterfallSourceTest, NoUnitAskedForSendsNothing)
{
    WriteTovixNode(
        R"(,"queryForBanners":false,"queryForEmbeddedSquare":false,"queryForInterstitials":false,"queryForRewarded":false)");
    Start();
    // Checked without running a frame: the decision not to query is made within Start.
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning,
                                      "[tovix] There's no ad unit for which 'Use' is marked as 'true' in the Tovix "
                                      "Config Node. Won't query service for ads."));
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
}

TEST_F(TovixWaterfallSourceTest, NoAppIdSendsNothing)
{
    // The `appId` of the query comes from the metadata service's store identifier, so clearing
    // that leaves the source without one.
    metadata->storeIdentifier.clear();
    Start();
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning,
                                      "[tovix] App Id is not set in Tovix Config Node. Won't query service for ads."));
    EXPECT_EQ(Engine::Http::PendingCount(), 0u);
}

// One reply and what it leads to. `warnings` is the full list in the order logged, and
// `filledUnits` counts the controllers looked up.
struct ReplyCase {
    const char* name;
    const char* reply;
    Strings warnings;
    std::size_t filledUnits;
};

class TovixWaterfallSourceReplyTest : public TovixWaterfallSourceTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(TovixWaterfallSourceReplyTest, ARepliesFaultsAreWarnedAndTheRestProcessed)
{
    ads.PublishQueue("com.drosk.Gildmoor", GetParam().reply);
    Start();
    // Waits until the reply is handled rather than for a certain line, so that a missing or
    // surplus warning shows up in the comparison.
    Settle();
    EXPECT_EQ(engine.Log().Messages(LogType::Warning), GetParam().warnings);
    EXPECT_EQ(controllers.size(), GetParam().filledUnits);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

// Listed in the order in which the units are processed, since the tests compare the sequence as
// well as the texts.
const Strings kFourEmpty = {"[tovix] Response for banners was successful, but the queue is empty!",
                            "[tovix] Response for embedded squares was successful, but the queue is empty!",
                            "[tovix] Response for interstitials was successful, but the queue is empty!",
                            "[tovix] Response for rewarded was successful, but the queue is empty!"};

// A reply without `queueAdUnits` is treated like one with four empty lists, and an empty body like
// a JSON null. A foreign app id is only warned about: in OtherAppId the one embedded square is
// still delivered, so the log holds that warning plus three for the empty units, and one
// controller is filled.
INSTANTIATE_TEST_SUITE_P(
    Replies, TovixWaterfallSourceReplyTest,
    testing::Values(
        ReplyCase{"EmptyLists",
                  R"({"appId":"com.drosk.Gildmoor","queueAdUnits":{"banners":[],"interstitials":[],"rewarded":[],)"
                  R"("embeddedSquares":[]}})",
                  kFourEmpty, 0},
        ReplyCase{"NoUnits", R"({"appId":"com.drosk.Gildmoor"})", kFourEmpty, 0},
        ReplyCase{"NullBody", " null\n", {"[tovix] Queue response was successful, but the response body is null!"}, 0},
        ReplyCase{"EmptyBody", "", {"[tovix] Queue response was successful, but the response body is null!"}, 0},
        ReplyCase{"OtherAppId",
                  R"({"appId":"com.drosk.Other","queueAdUnits":{"banners":[],"interstitials":[],"rewarded":[],)"
                  R"("embeddedSquares":[{"appId":"a","appName":"A","assets":{"videoUrl":"{server}/v"}}]}})",
                  {"[tovix] Queue response has a different app id than queried!. Queried: `com.drosk.Gildmoor` Got: "
                   "`com.drosk.Other`",
                   "[tovix] Response for banners was successful, but the queue is empty!",
                   "[tovix] Response for interstitials was successful, but the queue is empty!",
                   "[tovix] Response for rewarded was successful, but the queue is empty!"},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TovixWaterfallSourceTest, AMalformedReplyIsLoggedAsAnException)
{
    // The JSON ends after the colon, so parsing fails although the request itself succeeded.
    ads.PublishQueue("com.drosk.Gildmoor", R"({"appId":)");
    Start();
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return engine.Log().Count(LogType::Error) > 0; }));
    // Only the beginning is fixed, as the rest carries the text of the exception.
    EXPECT_TRUE(engine.Log()
                    .Messages(LogType::Error)
                    .at(0)
                    .starts_with("[tovix] Exception during communication with server.\n"));
    EXPECT_TRUE(controllers.empty());
}

TEST_F(TovixWaterfallSourceTest, AUnitWithoutAControllerIsLoggedAndSkipped)
{
    lookupAnswers = false;
    ads.PublishQueue("com.drosk.Gildmoor", kFullReply);
    Start();
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return engine.Log().Count(LogType::Error) >= 4; }));
    // Four equal lines, one for each unit in the reply: a unit without a controller doesn't keep
    // the next one from being tried.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings(4, "[tovix] Could not communicate with Ad Controller to set waterfalls data"));
}

TEST_F(TovixWaterfallSourceTest, AReplyAfterDeinitializeIsDropped)
{
    ads.PublishQueue("com.drosk.Gildmoor", kFullReply);
    Start();
    // The request is already on its way and still reaches the server, as the hit count shows. Only
    // the handling of its reply is dropped.
    source.Deinitialize();
    Settle();
    EXPECT_EQ(ads.HitCount("/api/queue"), 1u);
    EXPECT_TRUE(controllers.empty());
    // Deinitialize also clears the lookup given to Initialize, so the source no longer holds the
    // fixture's lambda.
    EXPECT_FALSE(source.GetAdController);
}

TEST_F(TovixWaterfallSourceTest, TheSignatureIsEmptyAndNothingIsSent)
{
    // The source hasn't been started here, so a request could only come from the signature call
    // itself.
    const auto outcome =
        CrossPromoTests::Await(engine, source.GetSkAdNetworkSignatureAsync("com.drosk.Tidepool", AdUnit::Rewarded, 1));
    // Checks first that the task gave a result and then that the pointer in it isn't null, before
    // the lines below go through both.
    ASSERT_TRUE(outcome.value && *outcome.value);
    EXPECT_EQ((*outcome.value)->Signature(), "");
    EXPECT_EQ((*outcome.value)->CampaignId(), 0);
    EXPECT_EQ((*outcome.value)->Timestamp(), 0);
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A service address as configured and as it is read back.
struct UpgradeCase {
    const char* name;
    const char* configured;
    const char* read;
};

class TovixConfigUpgradeTest : public TovixWaterfallSourceTest, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(TovixConfigUpgradeTest, OnlyTheDefaultAddressInClearIsUpgradedAtStart)
{
    // Writes over the node from the fixture's constructor. Nothing is started: reading the node is
    // enough to show the change.
    WriteConfig({}, true, std::string(R"(,"CrossPromo.Tovix":{"serviceUrl":")") + GetParam().configured + R"("})");
    EXPECT_EQ(Halvern::CrossPromo::Tovix::internal::ReadConfigNode()->serviceUrl, GetParam().read);
}

// The address is upgraded only when the whole text equals the default one over http. A path behind
// it, as in DefaultWithPath, or another host, as in Loopback, keeps its plain http.
INSTANTIATE_TEST_SUITE_P(
    Addresses, TovixConfigUpgradeTest,
    testing::Values(UpgradeCase{"DefaultInClear", "http://ads.tovix.invalid/", "https://ads.tovix.invalid/"},
                    UpgradeCase{"Default", "https://ads.tovix.invalid/", "https://ads.tovix.invalid/"},
                    UpgradeCase{"Loopback", "http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
                    UpgradeCase{"DefaultWithPath", "http://ads.tovix.invalid/v2", "http://ads.tovix.invalid/v2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
