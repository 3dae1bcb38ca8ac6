#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/OutsideServers.h"
#include "device/DesktopRemoteConfig.h"
#include "device/RemoteConfigSource.h"
#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/json/JsonNode.h"
#include "framework/core/Core.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/BasicAd.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/EmbeddedSquare.h"
#include "servers/HttpReply.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Core;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::BasicAd;
using Halvern::CrossPromo::CrossPromoService;
using Halvern::CrossPromo::EmbeddedSquare;
using Strings = std::vector<std::string>;

// One launch of the program's framework from the shipped configuration, with the outside-server stand-ins on
// loopback: the shipped queue replies and creatives, the remote configuration, the asset cache in a fresh folder.
class CrossPromoLoopbackTest : public testing::Test {
protected:
    CrossPromoLoopbackTest()
    {
        E2e::RegisterProgramTypes();
        engine.emplace();
        servers.emplace();
        Device::RemoteConfigSource source;
        source.url = servers->RemoteConfigUrl();
        Device::DesktopRemoteConfig::SetSource(source);
        E2e::InstallProgramHooks();
    }
    ~CrossPromoLoopbackTest() override { engine.reset(); }  // the engine goes before the servers it talks to

    bool RunUntil(const std::function<bool()>& done) { return engine->RunUntilWorkers(done); }
    /// Run until the framework has started and the unit has a ready ad; return the ad as a T.
    template <class T>
    std::shared_ptr<T> ReadyAd(AdUnit unit)
    {
        EXPECT_TRUE(RunUntil([] { return Core::IsInitialized(); })) << engine->Log().Dump();
        service = Core::GetService<CrossPromoService>();
        if (!service || !service->IsInitialized()) {
            ADD_FAILURE() << "the cross-promotion service did not start\n" << engine->Log().Dump();
            return nullptr;
        }
        EXPECT_TRUE(RunUntil([&] { return service->IsAdAvailable(unit); })) << engine->Log().Dump();
        return std::dynamic_pointer_cast<T>(service->GetAd(unit));
    }
    /// Return the stand-in's address of a path: "http://127.0.0.1:<port>/<path>".
    std::string AdServer(const std::string& path) const { return servers->AdServiceUrl() + path; }

    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    std::shared_ptr<CrossPromoService> service;
};

TEST_F(CrossPromoLoopbackTest, AQueuedCreativeIsDownloadedServedAndItsImpressionReported)
{
    const std::shared_ptr<BasicAd> rewarded = ReadyAd<BasicAd>(AdUnit::Rewarded);
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(servers->Ads().HitCount("/api/queue"), 1u);
    // Both files came through the asset service's cache, byte for byte.
    const std::array<std::string_view, 1> video = {".video"};
    EXPECT_EQ(Engine::Slurp(rewarded->LocalContentAssetUrl()),
              Engine::Resources::LoadFile("Servers/CrossPromo/rewarded", video).value_or("<missing>"));
    EXPECT_EQ(Engine::Slurp(rewarded->LocalHostAssetUrl()),
              Engine::Resources::LoadText("Servers/CrossPromo/host").value_or("<missing>"));
    EXPECT_EQ(rewarded->Info().promotedAppId, "com.drosk.Tidepool");
    EXPECT_EQ(rewarded->Info().creationId, AdServer("crosspromo/rewarded.video"));

    // No impression address of its own: the connector's target posts the display event.
    rewarded->Impress();
    ASSERT_TRUE(RunUntil([&] { return servers->Ads().Events().size() == 1; })) << engine->Log().Dump();
    const std::optional<Engine::JsonNode> event = Engine::ParseJson(servers->Ads().Events()[0]);
    ASSERT_TRUE(event && event->is_object());
    EXPECT_EQ(event->value("eventType", ""), "display");
    EXPECT_EQ(event->value("adUnitType", ""), "rewarded");
    EXPECT_EQ(event->value("appId", ""), "com.drosk.Gildmoor");
    EXPECT_EQ(event->value("promotedAppId", ""), "com.drosk.Tidepool");
    EXPECT_EQ(event->value("promotedAppName", ""), "Tidepool");
    EXPECT_EQ(event->value("assetUrl", ""), AdServer("crosspromo/rewarded.video"));
    EXPECT_EQ(event->value("clickTrackingUrl", ""), AdServer("click/200/com.drosk.Tidepool"));
    EXPECT_TRUE(event->at("idfv").is_null());
    rewarded->Impress();  // once per ad
    engine->StepFrames(5);

    // The banner names its impression address: the default target calls it, and no event is posted.
    ASSERT_TRUE(RunUntil([&] { return service->IsAdAvailable(AdUnit::Banner); }));
    service->GetAd(AdUnit::Banner)->Impress();
    ASSERT_TRUE(RunUntil([&] { return servers->Ads().HitCount("/impression/banner-tidepool") == 1; }));
    engine->StepFrames(5);
    EXPECT_EQ(servers->Ads().Events().size(), 1u);
    EXPECT_FALSE(engine->Log().Contains(LogType::Warning, "[cp] Could not find suitable target for impression!"));
}

struct ClickCase {
    const char* name;
    const char* clickUrl;     // "{server}" is the stand-in's address
    const char* alternative;  // empty: none
    const char* location;     // the click path's 302 "Location" when set
    Strings opened;           // what the URL opener is asked to open, "{server}" as above
    const char* warning;      // the line a refusal logs; empty for none
};

class CrossPromoClickTest : public CrossPromoLoopbackTest, public testing::WithParamInterface<ClickCase> {
protected:
    std::string Expand(const std::string& text) const
    {
        const std::string base = servers->AdServiceUrl().substr(0, servers->AdServiceUrl().size() - 1);
        std::string expanded = text;
        for (std::size_t at = expanded.find("{server}"); at != std::string::npos; at = expanded.find("{server}"))
            expanded.replace(at, 8, base);
        return expanded;
    }
};

TEST_P(CrossPromoClickTest, AServerNamedAddressOpensOnlyAWebPageOrTheStore)
{
    const ClickCase& row = GetParam();
    servers->Ads().PublishQueue(
        "com.drosk.Gildmoor",
        std::string(
            R"({"appId":"com.drosk.Gildmoor","queueAdUnits":{"embeddedSquares":[{"appId":"com.drosk.Tidepool",)") +
            R"("appName":"Tidepool","clickUrl":")" + row.clickUrl + R"(","alternativeClickUrl":")" + row.alternative +
            R"(","impressionUrl":"","mediaType":"video","assets":{"videoUrl":"{server}/crosspromo/square.mp4"}}]}})");
    if (*row.location != '\0') servers->Server().Script("/click/scripted", Servers::HttpReply::Redirect(row.location));

    const std::shared_ptr<EmbeddedSquare> square = ReadyAd<EmbeddedSquare>(AdUnit::EmbeddedSquare);
    ASSERT_NE(square, nullptr);
    bool clicked = false;
    square->Clicked().Connect([&clicked] { clicked = true; });
    square->Click();
    EXPECT_TRUE(clicked);  // at once: the square does not wait for the targets
    ASSERT_TRUE(RunUntil([&] { return !square->ClickRunning(); })) << engine->Log().Dump();

    Strings expected;
    for (const std::string& url : row.opened)
        expected.push_back(Expand(url));
    EXPECT_EQ(engine->Urls().Urls(), expected);
    if (*row.warning != '\0')
        EXPECT_TRUE(engine->Log().Contains(LogType::Warning, row.warning)) << engine->Log().Dump();
    // Nothing refused reached the opener, and the refused address itself is never logged.
    for (const std::string& line : engine->Log().Messages(LogType::Warning))
        EXPECT_FALSE(line.starts_with("OpenURL refused")) << line;
    const std::string log = engine->Log().Dump();
    for (const char* secret : {"/etc/passwd", "alert(1)", "Intent;scheme"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CrossPromoClickTest,
    testing::Values(ClickCase{"StorePage",
                              "{server}/click/302/com.drosk.Tidepool",
                              "",
                              "",
                              {"market://details?id=com.drosk.Tidepool"},
                              ""},
                    ClickCase{"ScriptAlternative",
                              "{server}/click/200/com.drosk.Tidepool",
                              "javascript:alert(1)",
                              "",
                              {},
                              "[cp] Click address not opened: the scheme 'javascript' is not allowed."},
                    ClickCase{"FileClick",
                              "file:///etc/passwd",
                              "",
                              "",
                              {},
                              "[cp] Click address not opened: the scheme 'file' is not allowed."},
                    ClickCase{"IntentClick",
                              "intent://details?id=com.drosk.Tidepool#Intent;scheme=market;end",
                              "",
                              "",
                              {},
                              "[cp] Click address not opened: the scheme 'intent' is not allowed."},
                    // A landing address the store target may not open leaves the click to the default target, which
                    // opens the click address itself: a web page, never the intent.
                    ClickCase{"IntentLocation",
                              "{server}/click/scripted",
                              "",
                              "intent://details?id=com.drosk.Tidepool#Intent;scheme=market;end",
                              {"{server}/click/scripted"},
                              ""},
                    ClickCase{"LookAlikeStoreHost",
                              "{server}/click/scripted",
                              "",
                              "https://play.google.com.evil.example/store/apps/details?id=com.drosk.Tidepool",
                              {"https://play.google.com.evil.example/store/apps/details?id=com.drosk.Tidepool"},
                              ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
