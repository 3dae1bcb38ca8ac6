/*
 * Drives the attribution provider through a fake attribution SDK and checks what reaches
 * analytics, the player preferences, the log and its listeners. Most tests share a fixture: a test
 * calls Start, then either sends an SDK callback as an engine message or lets frames run until the
 * ten-second time-out, and counts the resulting events in `answers`. A conversion callback and the
 * time-out both end in the same event, so the tests tell them apart by the recorded user
 * properties and by whether conversion data is present. Parameterised suites cover the start
 * order, the conversion payloads and the additional metadata. The last test leaves the fixture and
 * runs the provider through the whole SDK facade.
 */
#include "monetization/publisher_sdk/AppsFlyerProvider.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "device/AttributionSdk.h"
#include "device/FakeAttributionSdk.h"
#include "device/FakeMediationSdk.h"
#include "device/MediationSdk.h"
#include "engine/Connection.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/PartType.h"
#include "tests/monetization/publisher_sdk/SdkWorld.h"
#include "tests/support/FakeSdkFramework.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::IAttributionSdk;
using Engine::LogType;
using Lx::AppsFlyerProvider;
using Properties = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;

constexpr const char* kAppId = "fixture-appsflyer-id";
constexpr const char* kDevKey = "fixture-appsflyer-dev-key";

// Keeps a preference that was never written (nullopt) apart from one that was written, so a test
// can assert that the provider left the key alone.
std::optional<std::string> AdSource()
{
    if (!Engine::PlayerPrefs::HasKey(AppsFlyerProvider::kAdSourcePreference)) return std::nullopt;
    return Engine::PlayerPrefs::GetString(AppsFlyerProvider::kAdSourcePreference);
}

class AppsFlyerProviderTest : public testing::Test {
protected:
    // The member initialisers have already run here, so the provider component exists before the
    // fakes are installed. They are in place before Start, which is what the tests depend on.
    AppsFlyerProviderTest()
    {
        Device::AttributionSdk::Set(sdk);
        Device::MediationSdk::Set(std::make_shared<Device::FakeMediationSdk>());
        answered = provider.ReceivedConversionData.Connect([this] { ++answers; });
    }

    void Start() { provider.Initialize(kAppId, kDevKey); }
    // Deliver a callback as the SDK does: a message to the provider's object, heard in the next frame.
    void Deliver(std::string_view method, const std::string& payload)
    {
        sdk->Send(method, payload);
        engine.Step();
    }

    // Declaration order matters: the engine must exist before it can create the provider's object.
    // Members are destroyed in reverse, so `answered` goes first, while the provider and the
    // counter its handler increments are still alive.
    Engine::TestEngine engine;
    std::shared_ptr<Lx::FakeSdkFramework> framework = Lx::FakeSdkFramework::Install();
    std::shared_ptr<Device::FakeAttributionSdk> sdk = std::make_shared<Device::FakeAttributionSdk>();
    AppsFlyerProvider& provider = engine.CreateObject("AppsFlyerProvider").AddComponent<AppsFlyerProvider>();
    int answers = 0;
    Engine::ScopedConnection answered;
};

// One start situation and the SDK calls it must produce, in exact order. With `analyticsRuns`
// false the analytics object is removed, so `instanceId` must have no effect.
struct StartCase {
    const char* name;
    bool analyticsRuns;
    std::string instanceId;
    Strings calls;
};

class AppsFlyerProviderStartTest : public AppsFlyerProviderTest, public testing::WithParamInterface<StartCase> {};

TEST_P(AppsFlyerProviderStartTest, StartsTheSdkInOrderTiedToTheAnalyticsInstanceWithoutLoggingTheKeys)
{
    framework->analytics->appInstanceId = GetParam().instanceId;
    // Must follow the assignment of the instance id, which goes through this pointer; the other
    // way round it would dereference null.
    if (!GetParam().analyticsRuns) framework->analytics = nullptr;
    Start();
    EXPECT_EQ(sdk->calls, GetParam().calls);
    EXPECT_EQ(sdk->devKey, kDevKey);
    EXPECT_EQ(sdk->appId, kAppId);
    EXPECT_EQ(sdk->receiver, "AppsFlyerProvider");
    // The remaining cases need no check of their own here: `setCustomerUserId` is missing from
    // their expected call list, which was compared above.
    if (!GetParam().instanceId.empty() && GetParam().analyticsRuns) {
        EXPECT_EQ(sdk->customerUserIds, Strings{GetParam().instanceId});
    }
    EXPECT_EQ(engine.Log().Messages(LogType::Log),
              (Strings{"START APPS FLYER INITIALIZE ", "END APPS FLYER INITIALIZE "}));
    // Both fixture keys begin with this text, so one search over the whole log catches a leak of
    // either.
    EXPECT_EQ(engine.Log().Dump().find("fixture-appsflyer"), std::string::npos) << engine.Log().Dump();
    EXPECT_FALSE(provider.HasConversionData());
}

// The customer id has to be set between `initSDK` and `startSDK`. An empty id and absent analytics
// both skip that step and leave the other three calls in the same order.
INSTANTIATE_TEST_SUITE_P(
    Analytics, AppsFlyerProviderStartTest,
    testing::Values(
        StartCase{"InstanceKnown", true, "instance-7", {"initSDK", "setCustomerUserId", "startSDK", "startAdRevenue"}},
        StartCase{"InstanceEmpty", true, "", {"initSDK", "startSDK", "startAdRevenue"}},
        StartCase{"NoAnalytics", false, "instance-7", {"initSDK", "startSDK", "startAdRevenue"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppsFlyerProviderTest, WithoutAnAnswerWithinTenSecondsOfRealTimeTheAdNetworkIsUnknownAndTheEventComesOnce)
{
    Start();
    engine.Step();
    Engine::Time::timeScale = 0;  // the time-out runs on real time
    engine.StepFrames(99, 0.1);   // 9.9 s after the start
    EXPECT_FALSE(provider.HasConversionData());
    EXPECT_EQ(answers, 0);
    // Three more frames make 102 of 0.1 s, or 10.2 s, which clears the limit without depending on
    // the exact frame in which it falls.
    engine.StepFrames(3, 0.1);
    EXPECT_TRUE(provider.HasConversionData());
    EXPECT_EQ(answers, 1);
    // The time-out reports "unknown" to analytics but leaves the preference unwritten.
    // `HasConversionData` therefore means that the wait is over, not that a map exists: here it is
    // true while `ConversionData` is empty.
    EXPECT_EQ(framework->analytics->userProperties, (Properties{{"ad_network", "unknown"}}));
    EXPECT_FALSE(provider.ConversionData().has_value());
    EXPECT_EQ(AdSource(), std::nullopt);
    // Another 20 s, twice the limit, shows that the time-out does not repeat.
    engine.StepFrames(200, 0.1);
    EXPECT_EQ(answers, 1);
}

TEST_F(AppsFlyerProviderTest, DataAfterTheTimeOutUpdatesTheRecordsAndAnswersASecondTime)
{
    Start();
    // Waits for the time-out itself to answer; 11 s leaves one second beyond the limit.
    engine.RunUntil([&] { return answers == 1; }, 11);
    Deliver(IAttributionSdk::kOnConversionDataSuccess,
            R"({"af_status":"Non-organic","media_source":"X_net","campaign":"spring"})");
    EXPECT_EQ(answers, 2);
    // The fake keeps each property set in order, so the earlier "unknown" stays in the list ahead
    // of the real network. A late answer adds records and raises the event again instead of being
    // dropped.
    EXPECT_EQ(framework->analytics->userProperties,
              (Properties{{"ad_network", "unknown"}, {"ad_network", "X_net"}, {"campaign", "spring"}}));
    EXPECT_EQ(AdSource(), "X_net");
    ASSERT_TRUE(provider.ConversionData().has_value());
    EXPECT_EQ(provider.ConversionData()->at("media_source"), "X_net");
}

TEST_F(AppsFlyerProviderTest, AnAnswerBeforeTheTimeOutEndsTheWait)
{
    Start();
    // A failure counts as an answer: it records the same "unknown" as the time-out, but straight
    // away.
    Deliver(IAttributionSdk::kOnConversionDataFail, "network down");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(framework->analytics->userProperties, (Properties{{"ad_network", "unknown"}}));
    // 120 frames of 0.1 s are 12 s, past the moment when the time-out would have answered a second
    // time.
    engine.StepFrames(120, 0.1);
    EXPECT_EQ(answers, 1);  // the time-out found the answer
}

// A payload and its expected traces. `properties` is compared in order, `adSource` is nullopt when
// the preference must stay unwritten, and `parsed` says whether a conversion map is kept.
struct ConversionCase {
    const char* name;
    const char* json;
    Properties properties;
    std::optional<std::string> adSource;
    bool parsed;
};

class AppsFlyerProviderConversionTest : public AppsFlyerProviderTest,
                                        public testing::WithParamInterface<ConversionCase> {};

TEST_P(AppsFlyerProviderConversionTest, RecordsTheAdNetworkAndCampaignAndAlwaysAnswers)
{
    Start();
    Deliver(IAttributionSdk::kOnConversionDataSuccess, GetParam().json);
    EXPECT_EQ(framework->analytics->userProperties, GetParam().properties);
    EXPECT_EQ(AdSource(), GetParam().adSource);
    EXPECT_EQ(provider.ConversionData().has_value(), GetParam().parsed);
    // Holds for payloads that do not parse as well: listeners waiting for an answer get exactly
    // one, and the bad text raises no warning.
    EXPECT_TRUE(provider.HasConversionData());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 0U) << engine.Log().Dump();
}

// The status decides the ad network: "Non-organic" takes `media_source`, falling back to "organic"
// when it is missing or null, and a missing or null status records no network. The campaign is
// recorded independently of the status. Values that are not text become their JSON text, so 7
// gives "7" and the nested object gives {"id":3}. An array or cut-off JSON records nothing.
INSTANTIATE_TEST_SUITE_P(
    Data, AppsFlyerProviderConversionTest,
    testing::Values(
        ConversionCase{"NonOrganicWithSource",
                       R"({"af_status":"Non-organic","media_source":"Y_net"})",
                       {{"ad_network", "Y_net"}},
                       "Y_net",
                       true},
        ConversionCase{
            "NonOrganicWithoutSource", R"({"af_status":"Non-organic"})", {{"ad_network", "organic"}}, "organic", true},
        ConversionCase{"NonOrganicWithNullSource",
                       R"({"af_status":"Non-organic","media_source":null})",
                       {{"ad_network", "organic"}},
                       "organic",
                       true},
        ConversionCase{"OrganicWithCampaign",
                       R"({"af_status":"Organic","campaign":"spring"})",
                       {{"ad_network", "organic"}, {"campaign", "spring"}},
                       "organic",
                       true},
        ConversionCase{"NoStatus", R"({"campaign":"spring"})", {{"campaign", "spring"}}, std::nullopt, true},
        ConversionCase{"NullStatus", R"({"af_status":null,"campaign":7})", {{"campaign", "7"}}, std::nullopt, true},
        ConversionCase{"SourceNotText",
                       R"({"af_status":"Non-organic","media_source":{"id":3}})",
                       {{"ad_network", R"({"id":3})"}},
                       R"({"id":3})",
                       true},
        ConversionCase{"NotAMap", R"(["Non-organic"])", {}, std::nullopt, false},
        ConversionCase{"Broken", R"({"af_status":)", {}, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Analytics and the preference are separate outputs; losing the first must stop neither the second
// nor the event.
TEST_F(AppsFlyerProviderTest, WithoutAnalyticsThePreferenceIsStillWritten)
{
    framework->analytics = nullptr;
    Start();
    Deliver(IAttributionSdk::kOnConversionDataSuccess, R"({"af_status":"Non-organic","media_source":"Z"})");
    EXPECT_EQ(AdSource(), "Z");
    EXPECT_EQ(answers, 1);
}

struct AdditionalDataCase {
    const char* name;
    bool coreUpAtStart;
    Strings callsByEnd;  // the calls when `Initialize` returned
};

class AppsFlyerProviderAdditionalDataTest : public AppsFlyerProviderTest,
                                            public testing::WithParamInterface<AdditionalDataCase> {};

TEST_P(AppsFlyerProviderAdditionalDataTest, GoesOutOnceWhenTheFrameworkIsUp)
{
    framework->coreInitialized = GetParam().coreUpAtStart;
    Start();
    EXPECT_EQ(sdk->calls, GetParam().callsByEnd);
    // With the core down at the start, the metadata has to wait for this initialisation. In the
    // other case it was already sent inside Start, as the fourth call.
    if (!GetParam().coreUpAtStart) framework->InitializeCore();
    const std::map<std::string, std::string> expected{
        {"lxsdk", "1.44.2 IS"}, {"cp", "1.5.14.0,2.0.5.0"}, {"ads", ""}, {"med", "7.2.6-r"}};
    // Comparing the whole list, with its single map, proves one send in both cases, neither
    // skipped nor repeated.
    EXPECT_EQ(sdk->additionalData, (std::vector<std::map<std::string, std::string>>{expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Framework, AppsFlyerProviderAdditionalDataTest,
    testing::Values(AdditionalDataCase{"StartsLater", false, {"initSDK", "startSDK", "startAdRevenue"}},
                    AdditionalDataCase{
                        "AlreadyUp", true, {"initSDK", "startSDK", "startAdRevenue", "setAdditionalData"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppsFlyerProviderTest, AFailureToSendTheAdditionalDataIsLoggedAndTheStartGoesOn)
{
    sdk->additionalDataError = "bridge closed";
    framework->coreInitialized = true;
    Start();
    // The failure produces two error entries, a fixed prefix and then the message carrying the
    // SDK's error text. The start continues to its closing log line.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              (Strings{"AppsFlyerProvider :: SendAdditionalData Problem with ",
                       "Error while sending AppsFlyer Additional Metadata.\nbridge closed\n"}));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "END APPS FLYER INITIALIZE "));
    engine.RunUntil([&] { return answers == 1; }, 11);
    EXPECT_TRUE(provider.HasConversionData());  // the time-out still runs
}

struct ModulesCase {
    const char* name;
    std::vector<Lx::LxCoreModules::Module> modules;
    std::string cp;
    std::string ads;
};

// Needs no engine or provider, because `AdditionalData` is static and works from its arguments
// alone.
class AppsFlyerProviderModulesTest : public testing::TestWithParam<ModulesCase> {};

TEST_P(AppsFlyerProviderModulesTest, AModuleVersionIsItsRowUpToTheFirstSlash)
{
    const auto data = AppsFlyerProvider::AdditionalData(GetParam().modules, "7.2.6-r");
    EXPECT_EQ(data.at("cp"), GetParam().cp);
    EXPECT_EQ(data.at("ads"), GetParam().ads);
    EXPECT_EQ(data.at("lxsdk"), "1.44.2 IS");
    EXPECT_EQ(data.at("med"), "7.2.6-r");
}

INSTANTIATE_TEST_SUITE_P(Rows, AppsFlyerProviderModulesTest,
                         testing::Values(ModulesCase{"WithSuffix",
                                                     {{"advertisements", "2.1.0.3/beta"},
                                                      {"decoreator_cross_promotion", "1.5.14.0/beta"},
                                                      {"cross_promo_tovix", "2.0.5.0/beta/extra"}},
                                                     "1.5.14.0,2.0.5.0",
                                                     "2.1.0.3"},
                                         ModulesCase{"WithoutSlash", {{"advertisements", "2.1"}}, ",", "2.1"},
                                         ModulesCase{"NoRows", {{"logger", "3.0.0.1/beta"}}, ",", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppsFlyerProviderTest, TheOtherCallbacksOnlyLogAndUnknownMessagesAreIgnored)
{
    Start();
    // Drops the messages of the start, so the comparison below sees only what the callbacks log.
    engine.Log().Clear();
    sdk->Send(IAttributionSdk::kOnAppOpenAttribution, R"({"link":"x"})");
    sdk->Send(IAttributionSdk::kOnAppOpenAttributionFailure, "e1");
    sdk->Send(IAttributionSdk::kOnInviteLinkGenerated, "https://invite");
    sdk->Send(IAttributionSdk::kOnInviteLinkGeneratedFailure, "e2");
    sdk->Send("onSomethingNew", "?");
    // The store opening carries the provider's object name as its receiver, which is where the SDK
    // addresses the generated link.
    provider.AttributeAndOpenStore("com.drosk.Other", "house", {{"af_sub1", "shop"}});
    ASSERT_EQ(sdk->storeOpenings.size(), 1U);
    EXPECT_EQ(sdk->storeOpenings[0], (Device::FakeAttributionSdk::StoreOpening{
                                         "com.drosk.Other", "house", {{"af_sub1", "shop"}}, "AppsFlyerProvider"}));
    sdk->Send(IAttributionSdk::kOnOpenStoreLinkGenerated, "https://store");
    // One frame delivers all the messages queued above, in sending order. The unknown one leaves
    // no log line.
    engine.Step();
    EXPECT_EQ(engine.Log().Messages(LogType::Log),
              (Strings{R"(onAppOpenAttribution: {"link":"x"})", "onAppOpenAttributionFailure: e1",
                       "onInviteLinkGenerated: https://invite", "onInviteLinkGeneratedFailure: e2",
                       "onOpenStoreLinkGenerated: https://store"}));
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(provider.HasConversionData());
}

TEST_F(AppsFlyerProviderTest, AProviderDestroyedBeforeItsAnswerHearsNothing)
{
    Start();
    Engine::Destroy(provider.gameObject());
    // Runs a frame after the destroy request and before the callback is sent, so the message finds
    // no provider. The `provider` reference must not be used from here on.
    engine.Step();
    sdk->Send(IAttributionSdk::kOnConversionDataSuccess, R"({"af_status":"Organic"})");
    // 12 s also passes the time-out, which must have ended together with the object.
    engine.StepFrames(120, 0.1);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(framework->analytics->userProperties.empty());
}

TEST(AppsFlyerProviderInTheSdk, TheFacadeStartsItAndRepublishesTheDesktopSdksAnswer)
{
    LxTests::SdkWorld world;
    Lx::LxSDK::SetAttributionProviderType(Lx::DefaultAttributionProvider());
    world.GrantAll();
    std::vector<Lx::ConversionDataMap> republished;
    // Connected before the SDK starts, so an early answer cannot be missed.
    Lx::LxSDK::ReceivedConversionData().Connect(
        [&](const Lx::ConversionDataMap& data) { republished.push_back(data); });
    Lx::LxSDK* sdk = world.Start();
    ASSERT_NE(sdk, nullptr);
    auto* provider = dynamic_cast<AppsFlyerProvider*>(sdk->AppsFlyer());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->gameObject().name, "AppsFlyerProvider");
    EXPECT_TRUE(provider->HasGdprConsent());
    // Five seconds is half the time-out, so whatever arrives here is a real answer from the SDK
    // and not the fallback.
    world.engine.RunUntil([&] { return !republished.empty(); }, 5);
    EXPECT_EQ(republished, (std::vector<Lx::ConversionDataMap>{{{"af_status", "Organic"}}}));
    EXPECT_EQ(AdSource(), "organic");
    EXPECT_EQ(world.framework->analytics->userProperties, (Properties{{"ad_network", "organic"}}));
}

}  // namespace
