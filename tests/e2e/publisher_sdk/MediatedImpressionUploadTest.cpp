#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/OutsideServers.h"
#include "app/RunSummary.h"
#include "device/AttributionSdk.h"
#include "device/DesktopAnalytics.h"
#include "device/DesktopRemoteConfig.h"
#include "device/FakeMediationSdk.h"
#include "device/IMediationSdk.h"
#include "device/MediationSdk.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/json/JsonNode.h"
#include "engine/net/Http.h"
#include "monetization/publisher_sdk/AdImpressionTracker.h"
#include "monetization/publisher_sdk/IronSourceProvider.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "servers/ImpressionServer.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/monetization/publisher_sdk/UploadDrain.h"
#include "tests/support/Files.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

// A mediated interstitial's paid impression, end to end: the program's start over its shipped content and loopback
// stand-ins, the publisher SDK itself with its real mediation provider and trackers, and the mediation network as a
// fake the test answers for. The impression is logged to analytics with its value, its revenue reaches the
// attribution SDK, and its record is uploaded to the loopback impression server, through an outage, with the pauses
// on real time.

namespace {

using Lx::AdImpressionTracker;
using Lx::LxSDK;
using Servers::ImpressionServer;
using Strings = std::vector<std::string>;

constexpr const char* kPlacement = "between_rounds";
const std::string kIronSource(ImpressionServer::kIronSourcePath);

// One launch of the program's start without its scenes: the shipped content, the program's types and hooks, the
// outside servers on loopback, and the publisher SDK started as the launch scene starts it, over a mediation network
// that answers only when the test says so. Nothing but the SDK talks HTTP once the framework has its remote
// configuration.
class MediatedLaunch {
public:
    MediatedLaunch()
    {
        std::filesystem::copy(
            shipped, content.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        E2e::RegisterProgramTypes();
        engine.emplace();
        E2e::InstallProgramHooks();
        servers.emplace();
        Device::RemoteConfigSource source;
        source.url = servers->RemoteConfigUrl();
        Device::DesktopRemoteConfig::SetSource(source);
        Device::MediationSdk::Set(network);
    }
    ~MediatedLaunch() { engine.reset(); }  // the engine goes before the servers it talks to

    /// Start the SDK and run frames until its ads have started the network and the network has answered; return the
    /// mediation provider, or null.
    Lx::IronSourceProvider* StartAds()
    {
        LxSDK::StartLxSDK();
        if (!engine->RunUntilWorkers([this] { return !network->initKeys.empty(); })) return nullptr;
        network->SdkInitializationCompleted.Raise();
        engine->Step();
        return Engine::FindObjectOfType<Lx::IronSourceProvider>(true);
    }

    /// Return the error lines logged so far, without the framework's expected start-up lines.
    [[nodiscard]] Strings Errors()
    {
        Strings errors;
        for (const Engine::LogEntry& entry : engine->Log().Entries()) {
            const bool error = entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception;
            if (error && !App::RunSummary::IsExpectedStartLine(entry)) errors.push_back(entry.message);
        }
        return errors;
    }

    /// Return the analytics lines written so far that start with one of `names` and a space.
    [[nodiscard]] static Strings Analytics(const Strings& names)
    {
        const std::filesystem::path log =
            std::filesystem::path(Engine::Application::persistentDataPath()) / Device::DesktopAnalytics::kLogFileName;
        Strings lines;
        std::string line;
        for (const char c : Engine::Slurp(log)) {
            if (c != '\n') {
                line += c;
                continue;
            }
            for (const std::string& name : names) {
                if (line.rfind(name + " ", 0) == 0) lines.push_back(line);
            }
            line.clear();
        }
        return lines;
    }

    const std::filesystem::path shipped = Engine::Resources::ContentRoot();  // before `content` takes its place
    Engine::TestContent content;
    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    std::shared_ptr<Device::FakeMediationSdk> network = std::make_shared<Device::FakeMediationSdk>();
};

TEST(MediatedImpressionUpload, AnInterstitialsImpressionIsLoggedCreditedAndUploadedThroughAnOutageOnRealTime)
{
    MediatedLaunch launch;
    Lx::IronSourceProvider* provider = launch.StartAds();
    ASSERT_NE(provider, nullptr) << launch.engine->Log().Dump();
    auto* tracker = dynamic_cast<AdImpressionTracker*>(provider->ImpressionTracker());
    ASSERT_NE(tracker, nullptr);
    ASSERT_EQ(Engine::Http::PendingCount(), 0u);  // the start's own requests are over

    // The network loads an interstitial, the game shows it, and the network reports its paid impression.
    launch.network->interstitialReady = true;
    launch.network->InterstitialReady.Raise();
    Strings closing;
    LxSDK::InterstitialCloseEvent().Connect([&closing] { closing.emplace_back("close"); });
    LxSDK::InterstitialFailEvent().Connect([&closing] { closing.emplace_back("fail"); });
    ASSERT_TRUE(LxSDK::IsInterstitialReady(kPlacement));
    LxSDK::ShowInterstitial(kPlacement);
    ASSERT_EQ(launch.network->interstitialsShown, Strings{kPlacement});
    launch.servers->Impressions().ScriptStatuses(kIronSource, {500, 500, 500, 200});
    launch.network->InterstitialOpened.Raise();
    Engine::Time::timeScale = 0.0;  // the ad covers a paused game: the pauses run on real time all the same
    Device::IMediationSdk::Impression impression;
    impression.revenue = 0.0123;
    impression.adNetwork = "SimNetwork";
    impression.adUnit = "interstitial";
    impression.instanceName = "Default";
    impression.allData = Engine::JsonNode{
        {"adNetwork", "SimNetwork"}, {"adUnit", "interstitial"}, {"revenue", 0.0123}, {"precision", "BID"}};
    launch.network->ImpressionDataReady.Raise(impression);
    launch.network->InterstitialClosed.Raise();

    // Three server errors, then the delivery: pauses of 1, 8 and 27 seconds of real time between the attempts.
    const std::vector<double> pauses = LxTests::DrainUploads(*launch.engine, *tracker);
    const std::vector<double> expected = {1.0, 8.0, 27.0};
    ASSERT_EQ(pauses.size(), expected.size());
    for (std::size_t n = 0; n < pauses.size(); ++n) {
        EXPECT_GE(pauses[n], expected[n] - 1e-9) << n;  // the pause ends in the frame that reaches it
        EXPECT_LT(pauses[n], expected[n] + 2 * Engine::TestEngine::kFrameSeconds) << n;
    }

    // The ad closed once; analytics and attribution had the impression.
    EXPECT_EQ(closing, Strings{"close"});
    EXPECT_EQ(
        MediatedLaunch::Analytics({"ad", "ad_impression"}),
        (Strings{R"(ad {"ad_location":"between_rounds","ad_type":"interstitial"})",
                 R"(ad_impression {"ad_format":"interstitial","ad_platform":"ironSource","ad_source":"SimNetwork",)"
                 R"("ad_unit_name":"Default","currency":"USD","value":0.0123})"}));
    EXPECT_TRUE(launch.engine->Log().Contains(Engine::LogType::Log,
                                              "Attribution ad revenue: 0.0123 USD from SimNetwork through ironSource "
                                              R"({"ad_format":"interstitial","ad_unit_name":"Default"})"))
        << launch.engine->Log().Dump();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdImpressionTracker::kLifetimeRevenueKey), "0.0123");
    EXPECT_EQ(tracker->FailCount(), 0.0f);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AdImpressionTracker::kImpressionListKey));

    // Every attempt carried the same record: the network's values as they came, and the tracker's fields.
    const Strings uploads = launch.servers->Impressions().Uploads(kIronSource);
    ASSERT_EQ(uploads.size(), 4u);
    const std::string appsFlyerId = Device::AttributionSdk::Get()->getAppsFlyerId();
    for (const std::string& upload : uploads) {
        const std::optional<Engine::JsonNode> sent = Engine::ParseJson(upload);
        ASSERT_TRUE(sent && sent->is_object()) << upload;
        EXPECT_EQ(sent->at("adNetwork"), "SimNetwork");
        EXPECT_EQ(sent->at("revenue"), 0.0123);
        EXPECT_EQ(sent->at("precision"), "BID");
        EXPECT_EQ(sent->at("ad_mediation"), "IronSource");
        EXPECT_EQ(sent->at("app_id"), "com.drosk.Gildmoor");
        EXPECT_EQ(sent->at("appsflyer_id"), appsFlyerId);
        EXPECT_EQ(sent->at("server_version"), "v1");
    }

    // The tracker says what happened, never what it sent.
    const std::string prefix = "AdImpressionTracker :: SendingImpressionData :: ";
    Strings tracked;
    for (const Engine::LogEntry& entry : launch.engine->Log().Entries()) {
        if (entry.message.rfind("AdImpressionTracker :: ", 0) == 0) tracked.push_back(entry.message);
    }
    EXPECT_EQ(tracked, (Strings{prefix + "Upload failed (status 500); next attempt in 1 s",
                                prefix + "Upload failed (status 500); next attempt in 8 s",
                                prefix + "Upload failed (status 500); next attempt in 27 s", prefix + "OK"}));
    EXPECT_EQ(launch.engine->Log().Dump().find(appsFlyerId), std::string::npos);
    EXPECT_EQ(launch.Errors(), Strings{}) << launch.engine->Log().Dump();
}

}  // namespace
