/*
 * Tests the plain ad object against a host that counts calls and holds back the end of a click.
 * The ad reports an impression at most once, raises `Clicked` only after the host's click task has
 * ended, and refuses to show once destroyed. Two lifetimes are ended early to test its limits: the
 * controller's, after which the ad leaves the host alone, and the ad's own while a click is still
 * pending.
 */
#include "monetization/crosspromo/BasicAd.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Lifetime.h"
#include "engine/LogType.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "tests/monetization/crosspromo/CrossPromoTestSupport.h"
#include "tests/monetization/crosspromo/QueueTestHost.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::BasicAd;
using Halvern::CrossPromo::DisplayedAdInfo;

/// A host whose click walk the test ends, and which counts the walks.
class ClickHost final : public Halvern::CrossPromo::IAdUnitHost {
public:
    [[nodiscard]] bool CanShowAd(const Halvern::CrossPromo::AdFilterArgs&) override { return true; }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::AdUnitConfiguration> GetAdUnitConfiguration(
        AdUnit) const override
    {
        return nullptr;
    }
    [[nodiscard]] Halvern::CrossPromo::AssetsDownloadManager& GetAssetsDownloadManager() override
    {
        return queues.downloads;
    }
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::IAd> GetAd(AdUnit, const std::string&) override
    {
        return nullptr;
    }
    void ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override
    {
        ++impressions;
        lastUnit = adUnit;
        lastPlacement = info.placementIdentifier;
    }
    [[nodiscard]] Halvern::Tasks::Task<void> ExecuteClickAsync(AdUnit, const DisplayedAdInfo&) override
    {
        ++clicks;
        // Every click gets the task of the same completion source, so it stays pending until the
        // test calls `SetResult` on `walk`.
        return walk.GetTask();
    }

    // Present only to supply the download manager that the interface demands.
    CrossPromoTests::QueueTestHost queues;
    Halvern::Tasks::TaskCompletionSource<void> walk;
    int impressions = 0;
    int clicks = 0;
    std::optional<AdUnit> lastUnit;
    std::string lastPlacement;
};

class BasicAdTest : public testing::Test {
protected:
    BasicAdTest()
    {
        info.placementIdentifier = "shop";
        // The ad receives a watch on the controller's lifetime, not the controller, and can so
        // tell whether the controller is still there.
        ad = std::make_unique<BasicAd>(AdUnit::Rewarded, info, "/cache/host.html", "/cache/a.mp4", host,
                                       controllerLife->Watch());
        ad->Shown().Connect([this] { ++shown; });
        ad->Clicked().Connect([this] { ++clicked; });
    }

    Engine::TestEngine engine;
    CrossPromoTests::FrameworkMainThread mainThread;
    ClickHost host;
    DisplayedAdInfo info;
    // Resetting this plays the end of the controller while the ad lives on.
    std::optional<Engine::Lifetime> controllerLife{std::in_place};
    std::unique_ptr<BasicAd> ad;
    int shown = 0;
    int clicked = 0;
};

TEST_F(BasicAdTest, ImpressionIsExecutedOnce)
{
    ad->Impress();
    ad->Impress();
    EXPECT_EQ(host.impressions, 1);
    EXPECT_EQ(host.lastUnit, std::optional<AdUnit>(AdUnit::Rewarded));
    EXPECT_EQ(host.lastPlacement, "shop");
}

TEST_F(BasicAdTest, ClickedFollowsTheEndOfTheClickWalk)
{
    ad->Click();
    EXPECT_EQ(host.clicks, 1);
    EXPECT_EQ(clicked, 0);
    host.walk.SetResult();
    // The code after the walk runs when the engine steps, so `Clicked` is looked for only after a
    // frame.
    engine.Step();
    EXPECT_EQ(clicked, 1);
}

TEST_F(BasicAdTest, DisposedAdRefusesToShow)
{
    ad->Show();
    EXPECT_EQ(shown, 1);
    ad->Destroy();
    CrossPromoTests::ExpectDisposedShowRefused(engine, *ad);
    EXPECT_EQ(shown, 1);
}

TEST_F(BasicAdTest, AdOutlivingItsControllerNoLongerCallsTheService)
{
    // With the watched lifetime over, `Impress` and `Click` must return before they reach the
    // host, hence both counts stay at 0.
    controllerLife.reset();
    ad->Impress();
    ad->Click();
    EXPECT_EQ(host.impressions, 0);
    EXPECT_EQ(host.clicks, 0);
}

TEST_F(BasicAdTest, WalkEndingAfterTheAdIsGoneIsDropped)
{
    ad->Click();
    // The click is still pending when the ad is destroyed. Its continuation runs later and must
    // find out that the ad is gone before touching it.
    ad.reset();
    host.walk.SetResult();
    engine.Step();
    EXPECT_EQ(clicked, 0);
}

}  // namespace
