#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/OutsideServers.h"
#include "device/DesktopRemoteConfig.h"
#include "device/RemoteConfigSource.h"
#include "device/android/DesktopWebViewAds.h"
#include "device/android/WebViewAds.h"
#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/json/JsonNode.h"
#include "engine/ui/Button.h"
#include "framework/core/Core.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/Banner.h"
#include "monetization/crosspromo/BannerController.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/EmbeddedSquare.h"
#include "monetization/crosspromo/Rewarded.h"
#include "monetization/crosspromo/WebViewAd.h"
#include "servers/HttpReply.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Core;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::Banner;
using Halvern::CrossPromo::BannerController;
using Halvern::CrossPromo::CrossPromoService;
using Halvern::CrossPromo::EmbeddedSquare;
using Halvern::CrossPromo::Rewarded;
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
    const std::shared_ptr<Rewarded> rewarded = ReadyAd<Rewarded>(AdUnit::Rewarded);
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

// How the player meets a house ad on the desktop's web view.
enum class Play {
    Close,     // closes the page as soon as it shows
    Watch,     // closes it after the rewarded countdown
    Refuse,    // the creative's file is gone: the page cannot load
    Override,  // a second banner replaces the first
    Unload,    // the banner is destroyed
};

struct ClosingCase {
    const char* name;
    AdUnit unit;
    Play play;
    Strings events;  // of the ad, in order; "Disposed" and "Unloaded" mark a banner's end
};

// The closing events of each unit: for a video success, cancel or fail; for an interstitial close or fail; for a
// banner its replacement or removal, or a failed show.
bool Closes(AdUnit unit, const std::string& event)
{
    if (event == "ShowFailed") return true;
    switch (unit) {
        case AdUnit::Interstitial:
            return event == "Hidden";
        case AdUnit::Rewarded:
            return event.starts_with("HiddenWithResult");
        default:
            return event == "Disposed" || event == "Unloaded";
    }
}

class HouseAdClosingTest : public CrossPromoLoopbackTest, public testing::WithParamInterface<ClosingCase> {
protected:
    // Record the events of `ad` in `events`.
    void Record(Halvern::CrossPromo::WebViewAd& ad)
    {
        for (auto [name, event] : {std::pair{"Shown", &ad.Shown()}, std::pair{"Hidden", &ad.Hidden()},
                                   std::pair{"ShowFailed", &ad.ShowFailed()}})
            event->Connect([this, name = std::string(name)] { events.push_back(name); });
        if (auto* rewarded = dynamic_cast<Rewarded*>(&ad)) {
            rewarded->HiddenWithResult().Connect([this](bool granted) {
                events.push_back(granted ? "HiddenWithResult(true)" : "HiddenWithResult(false)");
            });
        }
    }
    // Press the close button of the ad's panel, as the player does.
    static bool PressClose(const std::string& adId)
    {
        auto webView =
            std::dynamic_pointer_cast<Device::Android::DesktopWebViewAds>(Device::Android::WebViewAds::Get());
        const Engine::GameObject* panel = webView ? webView->Panel(adId) : nullptr;
        if (panel == nullptr) return false;
        for (Engine::Button* button : panel->GetComponentsInChildren<Engine::Button>())
            if (button->gameObject().name == Device::Android::DesktopWebViewAds::kCloseButtonName)
                return button->Click();
        return false;
    }
    [[nodiscard]] int Closings() const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [](const std::string& event) { return Closes(GetParam().unit, event); }));
    }

    Strings events;
};

TEST_P(HouseAdClosingTest, EveryShowEndsInOneClosingEventOfItsKind)
{
    const ClosingCase& row = GetParam();
    const std::shared_ptr<Halvern::CrossPromo::WebViewAd> ad = ReadyAd<Halvern::CrossPromo::WebViewAd>(row.unit);
    ASSERT_NE(ad, nullptr);
    Record(*ad);
    if (row.play == Play::Refuse) std::filesystem::remove(ad->LocalContentAssetUrl());
    ad->Show();
    const auto shown = [&] { return !events.empty(); };
    switch (row.play) {
        case Play::Close:
        case Play::Watch:
            ASSERT_TRUE(RunUntil(shown)) << engine->Log().Dump();
            if (row.play == Play::Watch) engine->StepFrames(310);  // past the countdown's five seconds
            ASSERT_TRUE(PressClose(ad->Identifier()));
            break;
        case Play::Refuse:
            break;
        case Play::Override: {
            ASSERT_TRUE(RunUntil(shown)) << engine->Log().Dump();
            const std::shared_ptr<Banner> next = service->GetAd<Banner>();
            ASSERT_NE(next, nullptr);
            next->Show();
            ASSERT_TRUE(RunUntil([&] { return ad->IsDisposed(); })) << engine->Log().Dump();
            events.push_back("Disposed");
            break;
        }
        case Play::Unload: {
            ASSERT_TRUE(RunUntil(shown)) << engine->Log().Dump();
            ad->Destroy();
            auto& banners = dynamic_cast<BannerController&>(service->GetAdUnitController(AdUnit::Banner));
            ASSERT_TRUE(RunUntil([&] { return banners.Find(ad->Identifier()) == nullptr; })) << engine->Log().Dump();
            events.push_back("Unloaded");
            break;
        }
    }
    ASSERT_TRUE(RunUntil([&] { return Closings() > 0; })) << engine->Log().Dump();
    engine->StepFrames(30);
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(Closings(), 1);
    for (const std::string& line : engine->Log().Messages(LogType::Error))
        EXPECT_FALSE(line.starts_with("[CP]")) << line;  // the units took every event of the web view
}

INSTANTIATE_TEST_SUITE_P(
    Shows, HouseAdClosingTest,
    testing::Values(
        ClosingCase{"Shown", AdUnit::Interstitial, Play::Close, {"Shown", "Hidden"}},
        ClosingCase{"Refused", AdUnit::Interstitial, Play::Refuse, {"ShowFailed"}},
        ClosingCase{"RefusedVideo", AdUnit::Rewarded, Play::Refuse, {"ShowFailed"}},
        ClosingCase{"ClosedEarly", AdUnit::Rewarded, Play::Close, {"Shown", "HiddenWithResult(false)", "Hidden"}},
        ClosingCase{"Watched", AdUnit::Rewarded, Play::Watch, {"Shown", "HiddenWithResult(true)", "Hidden"}},
        ClosingCase{"Overridden", AdUnit::Banner, Play::Override, {"Shown", "Disposed"}},
        ClosingCase{"Unloaded", AdUnit::Banner, Play::Unload, {"Shown", "Unloaded"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
