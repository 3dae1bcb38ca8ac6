/*
 * Drives TovixImpressionTarget against a loopback ad server and compares the JSON events it posts.
 * The fixture writes the configuration and grants both consents before a test calls Initialize,
 * which fetches the advertising identifier if consent allows it. Impress then reports an ad and
 * waits for the answer, while later consent changes decide which identifier the next event
 * carries. The answer tells whether the target took the impression on, not whether the server
 * accepted it.
 */
#include "monetization/crosspromo/tovix/TovixImpressionTarget.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "framework/core/Exception.h"
#include "servers/AdServer.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/tovix/TovixTestDoubles.h"

namespace {

using CrossPromoTests::Await;
using CrossPromoTests::ConsentStatus;
using CrossPromoTests::ConsentType;
using CrossPromoTests::FakeConsentService;
using CrossPromoTests::ScriptedAdvertisingIdService;
using Engine::LogType;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DisplayedAdInfo;
using Halvern::CrossPromo::Tovix::TovixImpressionTarget;
using Halvern::CrossPromo::Tovix::TovixServices;
using Strings = std::vector<std::string>;

constexpr const char* kZeroIdfa = "00000000-0000-0000-0000-000000000000";
// Has to equal the default `id` of ScriptedAdvertisingIdService, which is where the target gets it
// from.
constexpr const char* kFetchedIdfa = "38400000-8cf0-11bd-b23e-10b96e40000d";

class TovixImpressionTargetTest : public CrossPromoTests::CrossPromoTest {
protected:
    TovixImpressionTargetTest()
    {
        // The address is given a path of its own, yet the tests expect events at `/api/event`: the
        // target keeps only the server's root.
        WriteConfig({}, true, R"(,"CrossPromo.Tovix":{"serviceUrl":")" + server.Url("/v2/") + R"("})");
        consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
        consent->Preset(ConsentType::Analytics, ConsentStatus::Granted);
    }

    /// Return a rewarded ad without an impression address of its own.
    static DisplayedAdInfo Shown()
    {
        DisplayedAdInfo info;
        info.placementIdentifier = "default";
        info.creationId = "https://cdn.test/r.video";
        info.promotedAppId = "com.drosk.Tidepool";
        info.promotedAppName = "Tidepool";
        info.clickTrackingUrl = "https://ads.test/click/1";
        info.promotedMediaType = "video";
        return info;
    }
    /// Report `info` and return what the target answered.
    std::optional<bool> Impress(AdUnit unit = AdUnit::Rewarded, const DisplayedAdInfo& info = Shown())
    {
        return Await(engine, target.ExecuteImpression(unit, info)).value;
    }
    /// Return the body an event of the rewarded ad carries with this identifier.
    static std::string EventBody(const std::string& idfa, const std::string& unitType = "rewarded")
    {
        return R"({"idfa":")" + idfa + R"(","idfv":null,"appId":"com.drosk.Gildmoor","eventType":"display",)" +
               R"("adUnitType":")" + unitType +
               R"(","promotedAppName":"Tidepool","promotedAppId":"com.drosk.Tidepool","promotedAppType":"video",)"
               R"("clickTrackingUrl":"https://ads.test/click/1","assetUrl":"https://cdn.test/r.video"})";
    }

    Servers::AdServer ads{server};
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    std::shared_ptr<ScriptedAdvertisingIdService> advertisingId = std::make_shared<ScriptedAdvertisingIdService>();
    bool withConsent = true;
    // The services are looked up through this lambda, which reads `withConsent` when it is called.
    // A test can therefore clear the flag as long as it does so before Initialize. The target is
    // declared last, so it is destroyed before the doubles it uses.
    TovixImpressionTarget target{[this] {
        return TovixServices{withConsent ? consent : nullptr, advertisingId, nullptr};
    }};
};

TEST_F(TovixImpressionTargetTest, PostsADisplayEventAtTheServersRoot)
{
    target.Initialize();
    EXPECT_EQ(target.Priority(), -10);
    EXPECT_EQ(Impress(), std::optional<bool>(true));
    EXPECT_EQ(ads.Events(), Strings{EventBody(kFetchedIdfa)});
    EXPECT_EQ(server.RequestsTo("/api/event").at(0).Header("Content-Type"),
              std::optional<std::string>("application/json"));
}

struct UnitCase {
    AdUnit unit;
    const char* type;
};

// Inherits the whole fixture and adds only the parameter, so the rows run with the same server and
// consents as the plain tests.
class TovixImpressionTargetUnitTest : public TovixImpressionTargetTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(TovixImpressionTargetUnitTest, TheUnitIsNamedAsTheServerKnowsIt)
{
    target.Initialize();
    EXPECT_EQ(Impress(GetParam().unit), std::optional<bool>(true));
    EXPECT_EQ(ads.Events(), Strings{EventBody(kFetchedIdfa, GetParam().type)});
}

// EmbeddedSquare is the unit whose name on the wire differs from its own: it is sent as `default`.
INSTANTIATE_TEST_SUITE_P(Units, TovixImpressionTargetUnitTest,
                         testing::Values(UnitCase{AdUnit::EmbeddedSquare, "default"},
                                         UnitCase{AdUnit::Banner, "banner"},
                                         UnitCase{AdUnit::Interstitial, "interstitial"},
                                         UnitCase{AdUnit::Rewarded, "rewarded"}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(TovixImpressionTargetTest, AValueOutsideTheUnitsIsAnArgumentError)
{
    target.Initialize();
    // Written as try and catch instead of EXPECT_THROW because the name of the parameter is
    // checked too. The task is discarded, so the error has to leave the call itself and not wait
    // inside the task.
    try {
        static_cast<void>(target.ExecuteImpression(static_cast<AdUnit>(4), Shown()));
        FAIL() << "no error";
    } catch (const Halvern::ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "adUnit");
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(TovixImpressionTargetTest, AnAdWithItsOwnImpressionAddressOrDeniedAnalyticsIsNotItsOwn)
{
    target.Initialize();
    DisplayedAdInfo tracked = Shown();
    // An ad that brings its own impression address is declined with false, and nothing is posted
    // for it.
    tracked.impressionTrackingUrl = "https://ads.test/impression/1";
    EXPECT_EQ(Impress(AdUnit::Rewarded, tracked), std::optional<bool>(false));
    // Analytics consent is withdrawn after Initialize, so the answer has to follow the present
    // status and not the one found at the start.
    consent->Change(ConsentType::Analytics, ConsentStatus::Denied);
    EXPECT_EQ(Impress(), std::optional<bool>(false));
    // Gives a request that was wrongly queued some frames to go out before the count is checked.
    engine.StepFrames(3);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(TovixImpressionTargetTest, TheIdentifierIsSentOnlyWhileItIsGranted)
{
    // Replaces the status granted by the fixture's constructor, so Initialize finds no decision
    // and asks for no identifier. The impression is still reported, with the zero identifier.
    consent->Preset(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown);
    target.Initialize();
    EXPECT_EQ(advertisingId->questions, 0);
    EXPECT_EQ(Impress(), std::optional<bool>(true));

    consent->ChangeOnWorker(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);  // fetched on the main thread
    // The worker has ended by now, but the fetch is carried over to the main thread and needs
    // frames to run there.
    ASSERT_TRUE(engine.RunUntilWorkers([&] { return advertisingId->questions == 1; }));
    EXPECT_EQ(Impress(), std::optional<bool>(true));

    consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    EXPECT_EQ(Impress(), std::optional<bool>(true));
    EXPECT_EQ(ads.Events(), (Strings{EventBody(kZeroIdfa), EventBody(kFetchedIdfa), EventBody(kZeroIdfa)}));
    // Still one question: the denial replaced the identifier without asking the service again.
    EXPECT_EQ(advertisingId->questions, 1);

    target.Deinitialize();  // no longer follows the changes
    consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    EXPECT_EQ(advertisingId->questions, 1);
}

TEST_F(TovixImpressionTargetTest, AFailedFetchKeepsTheIdentifierFetchedBefore)
{
    target.Initialize();
    // Set after Initialize has fetched an identifier, so it is the second fetch, started by
    // raising Granted again, that throws.
    advertisingId->answer = ScriptedAdvertisingIdService::Answer::Throw;
    consent->Change(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    EXPECT_TRUE(engine.Log().Contains(LogType::Error,
                                      "[tovix] Error fetching Advertising Identifier. Play services are missing."));
    EXPECT_EQ(Impress(), std::optional<bool>(true));
    EXPECT_EQ(ads.Events(), Strings{EventBody(kFetchedIdfa)});
}

TEST_F(TovixImpressionTargetTest, WithoutAConsentServiceTheFetchedIdentifierIsSent)
{
    withConsent = false;
    target.Initialize();
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning,
                                      "[tovix] Consent Service implementation is not available in project. App might "
                                      "be liable for using IDFA w/o consent."));
    EXPECT_EQ(Impress(), std::optional<bool>(true));
    EXPECT_EQ(ads.Events(), Strings{EventBody(kFetchedIdfa)});
}

TEST_F(TovixImpressionTargetTest, AServerErrorIsLoggedWithoutThePayloadAndStillReported)
{
    // One scripted failure is enough, as the event is expected to be sent once.
    ads.ScriptStatuses("/api/event", {500});
    target.Initialize();
    EXPECT_EQ(Impress(), std::optional<bool>(true));
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings{"[tovix] Impression event failed server-side.\nHttp code:InternalServerError\nMessage:\n"
                      "Scripted status 500.\nPayload: <not logged>"});
    // Searches the whole log, not just the error line, for the identifier.
    EXPECT_EQ(engine.Log().Dump().find(kFetchedIdfa), std::string::npos);
}

TEST_F(TovixImpressionTargetTest, NoAnswerIsAWarningAndStillReported)
{
    // The server is destroyed at the end of the block, which leaves an address where nothing
    // answers.
    std::string closed;
    {
        Servers::LoopbackServer gone;
        closed = gone.Url("/");
    }
    WriteConfig({}, true, R"(,"CrossPromo.Tovix":{"serviceUrl":")" + closed + R"("})");
    target.Initialize();
    EXPECT_EQ(Impress(), std::optional<bool>(true));
    const Strings warnings = engine.Log().Messages(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Only the beginning is compared; the text after `Message:` comes from the failed request.
    EXPECT_TRUE(warnings[0].starts_with("[tovix] Failed to send impression event.\nException:HttpClient\nMessage:\n"))
        << warnings[0];
}

}  // namespace
