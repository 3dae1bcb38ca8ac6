/*
 * Tests the banner controller from both sides of a fake web view. A banner handed out by the
 * controller sends calls such as `ShowBanner` to the view, and events delivered back under the
 * banner's identifier are routed to that banner, which raises its own events and tells the host of
 * impressions and clicks. The controller tracks a shown banner until the view reports it unloaded.
 * The supported size is static state that lasts as long as the engine does.
 */
#include "monetization/crosspromo/BannerController.h"

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "monetization/crosspromo/Banner.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"
#include "tests/monetization/crosspromo/WebViewUnitTest.h"
#include "tests/support/TestEngine.h"

namespace {

using CrossPromoTests::FakeAssetsService;
using Engine::LogType;
using Halvern::CrossPromo::Banner;
using Halvern::CrossPromo::BannerController;
using Strings = std::vector<std::string>;

TEST(BannerControllerSizeTest, SizeIsTheStandardBannerUntilOneIsSet)
{
    // The engine sits in an optional so that the test can end it and start another, which plays a
    // new launch within one process.
    std::optional<Engine::TestEngine> engine(std::in_place);
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);
    EXPECT_EQ(BannerController::GetSupportedBannerSize().y, 50.0f);

    BannerController::SetSupportedBannerSize({728.0f, 90.0f});
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 728.0f);
    // A size of zero counts as not set, so the getter falls back to 320 by 50.
    BannerController::SetSupportedBannerSize({0.0f, 0.0f});  // unset again: the standard size comes back
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);

    BannerController::SetSupportedBannerSize({728.0f, 90.0f});
    engine.reset();  // a new launch forgets the device's size
    engine.emplace();
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);
    EXPECT_EQ(BannerController::GetSupportedBannerSize().y, 50.0f);
}

using BannerControllerTest = CrossPromoTests::WebViewUnitTest<BannerController>;

TEST_F(BannerControllerTest, ShowListensFirstThenShowsTheContainerWithTheCreativesPath)
{
    const std::shared_ptr<Banner> banner = Get();
    ASSERT_NE(banner, nullptr);
    // The identifier has the form of a lower-case GUID: hexadecimal groups of 8, 4, 4, 4 and 12
    // digits. Events find their banner by this text.
    EXPECT_TRUE(std::regex_match(banner->Identifier(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    banner->Show();

    // The listener has to be in place before the show call, or an event raised by showing would
    // have no receiver.
    EXPECT_EQ(Methods(), (Strings{"SetAdEventListener", "ShowBanner"}));
    const std::string creative = FakeAssetsService::LocalPathOf(kFirstVideo);
    // The content is a JSON object with one pair: the placeholder `$asset_path_0` as the key and
    // the creative's local path as the value.
    const std::string content = R"({"$asset_path_0$":")" + creative + R"("})";
    const auto shows = CallsOf("ShowBanner");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].adId, banner->Identifier());
    EXPECT_EQ(shows[0].hostPath, FakeAssetsService::LocalPathOf(kHostPage));
    EXPECT_EQ(shows[0].displayContent, content);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "[CP] Show banner with id " + banner->Identifier() +
                                                        ".\nHost asset " + FakeAssetsService::LocalPathOf(kHostPage) +
                                                        "\nContents:" + content));
}

// One form of the data that comes with a "shown" event. The test delivers it twice, so `events`
// lists two entries while `impressions` is at most 1.
struct ShownCase {
    const char* name;
    const char* data;
    Strings events;
    std::size_t impressions;
};

class BannerShownTest : public BannerControllerTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(BannerShownTest, ShownTakesTheImpressionOnceOnlyOnSuccess)
{
    const std::shared_ptr<Banner> banner = Get();
    banner->Show();
    Deliver(banner->Identifier(), "shown", GetParam().data);
    Deliver(banner->Identifier(), "shown", GetParam().data);  // shown again after a hide: still one impression
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(host.impressions.size(), GetParam().impressions);
}

// Only the word "true", in either letter case tried here, counts as success. "1" and empty data
// are failures like "false": they raise `ShowFailed` and take no impression.
INSTANTIATE_TEST_SUITE_P(Cases, BannerShownTest,
                         testing::Values(ShownCase{"True", "True", {"Shown", "Shown"}, 1},
                                         ShownCase{"LowerTrue", "true", {"Shown", "Shown"}, 1},
                                         ShownCase{"One", "1", {"ShowFailed", "ShowFailed"}, 0},
                                         ShownCase{"False", "false", {"ShowFailed", "ShowFailed"}, 0},
                                         ShownCase{"Empty", "", {"ShowFailed", "ShowFailed"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BannerControllerTest, AnOverriddenBannerIsDisposedAndRefusesToShow)
{
    const std::shared_ptr<Banner> first = Get();
    const std::shared_ptr<Banner> second = Get();
    first->Show();
    Deliver(first->Identifier(), "shown", "true");
    second->Show();
    // The view reports the older banner as overridden once the second is shown. Only the banner
    // named by the event is disposed; the new one stays usable.
    Deliver(first->Identifier(), "override");
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_FALSE(second->IsDisposed());
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning,
                                      "[CP] You've shown another banner w/o properly destroying previous banner."));

    // The count is taken before the refused show, so that calls made by the earlier shows do not
    // blur the comparison.
    const std::size_t callsBefore = webView->Calls().size();
    CrossPromoTests::ExpectDisposedShowRefused(engine, *first);
    EXPECT_EQ(webView->Calls().size(), callsBefore);  // nothing reached the web view
}

TEST_F(BannerControllerTest, EventsOfTheWebViewReachTheirBanner)
{
    const std::shared_ptr<Banner> banner = Get();
    banner->Show();
    Deliver(banner->Identifier(), "shown", "true");
    Deliver(banner->Identifier(), "click");
    // The host hears of the click at once, but the banner's own event waits until the task
    // returned by the host has ended.
    EXPECT_EQ(host.clicks, 1);
    EXPECT_EQ(events, Strings{"Shown"});  // `Clicked` waits for the click walk
    host.walk.SetResult();
    engine.Step();
    EXPECT_EQ(events, (Strings{"Shown", "Clicked"}));

    Deliver(banner->Identifier(), "hidden");
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "[CP] Banner hidden."));
    banner->Hide();
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "[CP] Hide banner"));
    // The view's "hidden" report and the `Hide` call together leave a single `Hidden` event.
    EXPECT_EQ(events, (Strings{"Shown", "Clicked", "Hidden"}));
    EXPECT_FALSE(banner->IsDisposed());  // a hidden banner may be shown again

    banner->Destroy();
    EXPECT_TRUE(banner->IsDisposed());
    EXPECT_EQ(Methods(), (Strings{"SetAdEventListener", "ShowBanner", "HideBanner", "UnloadBanner"}));
    // `Destroy` disposes the banner at once and asks the view to unload it, but the controller
    // keeps it in its count until the "unloaded" event confirms the end.
    EXPECT_EQ(controller.ActiveAdCount(), 1u);
    Deliver(banner->Identifier(), "unloaded");
    EXPECT_EQ(controller.ActiveAdCount(), 0u);
}

TEST_F(BannerControllerTest, AnUnknownEventIsLoggedAndAnUnknownBannerDroppedSilently)
{
    const std::shared_ptr<Banner> banner = Get();
    banner->Show();
    Deliver(banner->Identifier(), "foo", "bar");
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings{"[CP] Unrecognized ad event foo for banner with id " + banner->Identifier() + " and data: bar"});

    // These event names are all known; only the identifier is not. They must change nothing, and
    // the single error counted below is the one left by the unknown event "foo".
    for (const char* event : {"shown", "click", "override", "unloaded"})
        Deliver("not-a-banner", event, "true");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(host.clicks, 0);
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u);
    EXPECT_EQ(engine.Log().Messages(LogType::Warning).size(), 1u);  // the override's warning only
}

TEST_F(BannerControllerTest, TheFirstImpressionMovesTheQueueToTheNextCreative)
{
    const std::shared_ptr<Banner> first = Get();
    EXPECT_EQ(Get()->LocalContentAssetUrl(), FakeAssetsService::LocalPathOf(kFirstVideo));  // not moved by handing out
    first->Show();
    // The event is emitted directly, without `Deliver`, so that the test can look at the state
    // between its arrival and the drain.
    webView->Emit(kKind, first->Identifier(), "shown", "true");
    ASSERT_TRUE(
        Engine::TestEngine::WaitRealtime([] { return Halvern::Utility::ThreadUtility::HasAwaitingCallbacks(); }));
    EXPECT_TRUE(events.empty());  // the event waits for the next frame's drain
    engine.Step();
    EXPECT_EQ(events, Strings{"Shown"});
    EXPECT_EQ(host.impressions, Strings{kFirstVideo});
    // The impression moved the queue, so the next banner handed out carries the second video.
    EXPECT_EQ(Get()->LocalContentAssetUrl(), FakeAssetsService::LocalPathOf(kSecondVideo));
}

TEST_F(BannerControllerTest, WithoutASharedControllerEventsAreRefused)
{
    const std::shared_ptr<Banner> banner = Get();
    banner->Show();
    // After `Deinitialize` an event has no controller to go to: it ends in a logged error, and the
    // banner, though still alive, raises nothing.
    controller.Deinitialize();
    Deliver(banner->Identifier(), "shown", "true");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              Strings{"[CP] Banner event received, but the controller is not set!"});
}

}  // namespace
