/*
 * Drives an ad unit controller through its whole cycle against a fake asset service: a waterfall
 * is split into one queue per placement, the first creatives are prefetched, a download succeeds
 * or fails, Next serves an element, and AdvanceQueue records an impression and prefetches further.
 * The banner and square controllers share one host, with its downloads and assets, which is how
 * the tests observe sharing between units. No download finishes by itself: a test marks a file as
 * cached beforehand or calls Succeed or Fail.
 */
#include "monetization/crosspromo/AdUnitControllerBase.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "framework/core/Exception.h"
#include "monetization/crosspromo/AdData.h"
#include "monetization/crosspromo/AdQueue.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/monetization/crosspromo/QueueTestHost.h"
#include "tests/support/TestEngine.h"

namespace {

using CrossPromoTests::Entry;
using CrossPromoTests::FakeAssetsService;
using CrossPromoTests::QueueTestHost;
using CrossPromoTests::TestUnitController;
using Engine::LogType;
using Halvern::CrossPromo::AdData;
using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::WaterfallEntry;
using Strings = std::vector<std::string>;

constexpr const char* kA = "https://ads.test/a.mp4";
constexpr const char* kB = "https://ads.test/b.mp4";
constexpr const char* kC = "https://ads.test/c.mp4";
constexpr const char* kHost = "https://ads.test/host.html";

class AdUnitControllerBaseTest : public testing::Test {
protected:
    /// Return the cross-promotion lines logged, in order.
    Strings CpLines() const
    {
        Strings lines;
        for (const Engine::LogEntry& entry : engine.Log().Entries()) {
            // Other engine messages are dropped, so exact comparisons of the lines do not depend
            // on unrelated logging.
            if (entry.message.starts_with("[CP]")) lines.push_back(entry.message);
        }
        return lines;
    }
    // Call it before SetWaterfallsData, since the prewarm that uses this count runs inside that
    // call.
    void InAdvance(AdUnit unit, int count) { host.configurations[unit]->adsDownloadedInAdvance = count; }

    // Mutable so that the const CpLines can read the log. The order of the members matters too:
    // `assets` and both controllers refer to `host`, which must exist before them.
    mutable Engine::TestEngine engine;
    QueueTestHost host;
    FakeAssetsService& assets = *host.assets;
    TestUnitController banner{host, AdUnit::Banner};
    TestUnitController square{host, AdUnit::EmbeddedSquare};
};

TEST_F(AdUnitControllerBaseTest, AWaterfallIsLoggedQueuedByPlacementAndPrewarmed)
{
    EXPECT_FALSE(banner.IsAvailable());
    // Entries that name no placement go to "default", so p1, p3 and p5 land there while p2 and p4
    // form "shop".
    banner.SetWaterfallsData(
        {Entry("p1", kA), Entry("p2", kB, {}, "shop"), Entry("p3", kC), Entry("p4", kA, {}, "shop"), Entry("p5", kB)});
    // The prewarm lines follow the "Finished" line: the queues are in place before any download is
    // started.
    EXPECT_EQ(CpLines(), (Strings{"[CP] Received waterfalls for Banner. Entries: 5",
                                  "[CP] Finished setting waterfalls data for Banner",
                                  "[CP] Starting assets prewarm for placement default",
                                  "[CP] Starting assets prewarm for placement shop"}));
    EXPECT_TRUE(banner.IsAvailable());
    EXPECT_EQ(banner.GetQueue("default")->Count(), 3u);
    EXPECT_EQ(banner.GetQueue("shop")->Count(), 2u);
    EXPECT_EQ(assets.Asked(), (Strings{kA, kB}));  // one creative in advance per placement
    // Availability belongs to the unit: the square shares the banner's host but has received no
    // waterfall of its own.
    EXPECT_FALSE(square.IsAvailable());
}

TEST_F(AdUnitControllerBaseTest, AnEmptyWaterfallMakesTheUnitAvailableWithNoAds)
{
    banner.SetWaterfallsData({});
    // Available here means that a waterfall has arrived, not that there is something to show. The
    // two checks on "default" below tell these apart.
    EXPECT_TRUE(banner.IsAvailable());
    EXPECT_EQ(banner.GetQueue("default"), nullptr);
    EXPECT_FALSE(banner.IsAdAvailableForPlacement("default"));
    EXPECT_EQ(banner.Next(), nullptr);
    EXPECT_EQ(CpLines(), (Strings{"[CP] Received waterfalls for Banner. Entries: 0",
                                  "[CP] Finished setting waterfalls data for Banner"}));
}

TEST_F(AdUnitControllerBaseTest, AWaterfallWithoutAVideoChangesNothing)
{
    assets.MarkCached(kA);
    banner.SetWaterfallsData({Entry("p1", kA)});
    WaterfallEntry noVideo = Entry("p3", kC);
    // Only an image is left in the assets, so the lookup of the video throws. The valid p2 ahead
    // of it shows that entries already read are discarded as well.
    noVideo.contentAssetsUrl = {{"image", kC}};
    EXPECT_THROW(banner.SetWaterfallsData({Entry("p2", kB), noVideo}), std::out_of_range);
    ASSERT_NE(banner.GetQueue("default"), nullptr);
    EXPECT_EQ(banner.GetQueue("default")->Count(), 1u);
    EXPECT_EQ(banner.Next()->internalIdentifier, "p1");
    // kB is missing, so the rejected waterfall started no download. kA is listed although it was
    // cached: a cached file is still asked for.
    EXPECT_EQ(assets.Asked(), Strings{kA});
}

TEST_F(AdUnitControllerBaseTest, AnElementNeedsTheFilesItsUnitAsksFor)
{
    assets.MarkCached(kA);
    assets.MarkCached(kHost);
    // The two elements fail the first check below for different reasons: "nohost" has no page at
    // all, while "page" has its page cached but not its creative kB.
    banner.SetWaterfallsData({Entry("nohost", kA), Entry("page", kB, kHost)});
    // With a host page required, the element without one never counts, whatever its files.
    EXPECT_EQ(banner.Next("default", true), nullptr);
    EXPECT_EQ(banner.Next("default", false)->internalIdentifier, "nohost");
    EXPECT_EQ(banner.Next("elsewhere"), nullptr);
}

// One row per way in which two elements can name the same file: within a queue, across placements
// of a unit, or across units.
struct SharedFileCase {
    const char* name;
    bool otherUnit;         // the second entry comes in the square's waterfall
    const char* placement;  // of the second entry
};

class AdUnitControllerBaseSharedFileTest : public AdUnitControllerBaseTest,
                                           public testing::WithParamInterface<SharedFileCase> {};

TEST_P(AdUnitControllerBaseSharedFileTest, OneDownloadMakesEveryElementReadyTogether)
{
    const SharedFileCase& row = GetParam();
    TestUnitController& second = row.otherUnit ? square : banner;
    // Decides where p2 is found: at index 1 behind p1 when both are in the banner's default queue,
    // otherwise at index 0 of its own queue.
    const bool sameQueue = !row.otherUnit && std::string(row.placement) == "default";
    std::vector<WaterfallEntry> entries{Entry("p1", kA)};
    const WaterfallEntry other = Entry("p2", kA, {}, row.placement);
    // A waterfall belongs to one unit, so the two-unit row needs two calls, while the other rows
    // send both entries together.
    if (row.otherUnit) {
        banner.SetWaterfallsData(entries);
        square.SetWaterfallsData({other});
    } else {
        entries.push_back(other);
        banner.SetWaterfallsData(entries);
    }
    const std::shared_ptr<AdData> one = banner.GetQueue("default")->ElementAt(0);
    const std::shared_ptr<AdData> two = second.GetQueue(row.placement)->ElementAt(sameQueue ? 1 : 0);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(one->ContentAssetReady());
    EXPECT_FALSE(two->ContentAssetReady());

    // One finished download has to reach both elements, and the list of requests must still hold
    // the file only once.
    ASSERT_TRUE(assets.Succeed(kA));
    EXPECT_TRUE(one->ContentAssetReady());
    EXPECT_TRUE(two->ContentAssetReady());
    EXPECT_EQ(assets.Asked(), Strings{kA});
    // Compares pointers: Next hands out the queued element itself, not a copy.
    EXPECT_EQ(banner.Next(), one);
}

// The last argument names each case after its row. GoogleTest accepts only unique names made of
// letters, digits and underscores, so keep spaces and dashes out of `name`.
INSTANTIATE_TEST_SUITE_P(Sharing, AdUnitControllerBaseSharedFileTest,
                         testing::Values(SharedFileCase{"OneQueue", false, "default"},
                                         SharedFileCase{"TwoPlacements", false, "shop"},
                                         SharedFileCase{"TwoUnits", true, "default"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdUnitControllerBaseTest, AHostPageWaitingForAnotherUnitIsSharedWithIt)
{
    // With a single slot, kA downloads while the page waits, so the square's request meets a page
    // that is queued and not yet started.
    host.downloads.SetMaximumActiveDownloads(1);
    banner.SetWaterfallsData({Entry("p1", kA, kHost)});
    square.SetWaterfallsData({Entry("p2", kB, kHost)});  // the page waits behind the banner's creative
    const std::shared_ptr<AdData> second = square.GetQueue("default")->ElementAt(0);
    ASSERT_TRUE(assets.Succeed(kA));
    ASSERT_TRUE(assets.Succeed(kHost));
    EXPECT_TRUE(second->HostAssetReady());
    ASSERT_TRUE(assets.Succeed(kB));
    EXPECT_EQ(square.Next("default", true), second);
    EXPECT_NE(banner.Next("default", true), nullptr);
    // The page is fetched once for both units and keeps the banner's earlier place in line, ahead
    // of kB.
    EXPECT_EQ(assets.Asked(), (Strings{kA, kHost, kB}));
}

TEST_F(AdUnitControllerBaseTest, TheSecondPrefetchWaitsForTheNextAdvance)
{
    InAdvance(AdUnit::EmbeddedSquare, 2);
    host.downloads.SetMaximumActiveDownloads(1);
    square.SetWaterfallsData({Entry("p1", kA), Entry("p2", kB)});
    // The second prewarm step finds the first creative downloading, attaches to it again and stops.
    EXPECT_EQ(assets.Asked(), Strings{kA});
    // Attaching the same element twice counts it once.
    EXPECT_EQ(host.downloads.WaitingElementCount(kA), 1u);
    ASSERT_TRUE(assets.Succeed(kA));
    // A finished download does not pull in the next creative by itself, even with two wanted in
    // advance; the impression below does.
    EXPECT_EQ(assets.Asked(), Strings{kA});

    square.AdvanceQueue("default");
    EXPECT_EQ(assets.Asked(), (Strings{kA, kB}));
    EXPECT_EQ(square.GetQueue("default")->CurrentAdIndex(), 1);
}

TEST_F(AdUnitControllerBaseTest, AnElementPassedOverForItsFileIsServedFirstOnceItLands)
{
    InAdvance(AdUnit::EmbeddedSquare, 2);
    assets.MarkCached(kB);
    host.Block("p1");  // kept out of the prewarm, so the second element is fetched first
    square.SetWaterfallsData({Entry("p1", kA), Entry("p2", kB)});
    // From here p1 may be served again but has no file, which is the state that Next has to skip
    // and remember.
    host.Block("p1", false);
    const std::shared_ptr<Halvern::CrossPromo::AdQueue> queue = square.GetQueue("default");

    EXPECT_EQ(square.Next()->internalIdentifier, "p2");
    // The list holds queue positions, so 0 stands for p1.
    EXPECT_EQ(queue->NotReadyElements(), std::vector<int>{0});
    EXPECT_EQ(square.Next()->internalIdentifier, "p2");  // no impression, no move

    square.AdvanceQueue("default");  // the impression of p2 prefetches p1
    EXPECT_EQ(assets.Open(), Strings{kA});
    EXPECT_EQ(square.Next()->internalIdentifier, "p2");
    ASSERT_TRUE(assets.Succeed(kA));
    EXPECT_EQ(square.Next()->internalIdentifier, "p1");  // first, though the index is past it
    // Serving p1 takes it off the list, so it gets this priority only once.
    EXPECT_TRUE(queue->NotReadyElements().empty());
}

TEST_F(AdUnitControllerBaseTest, AFailedCreativeDoesNotStarveItsPlacement)
{
    banner.SetWaterfallsData({Entry("p1", kA), Entry("p2", kB)});
    banner.AdvanceQueue("other");  // no such placement: nothing moves
    EXPECT_EQ(host.downloads.WaitingElementCount(kA), 1u);
    // A failure, unlike a success, moves the prefetch on without an impression; otherwise one bad
    // file would leave the placement with nothing to serve.
    ASSERT_TRUE(assets.Fail(kA));

    EXPECT_EQ(assets.Open(), Strings{kB});  // the next creative is prefetched at once
    ASSERT_TRUE(assets.Succeed(kB));
    EXPECT_EQ(banner.Next()->internalIdentifier, "p2");
    EXPECT_TRUE(banner.IsAdAvailableForPlacement("default"));

    // p1 returns with the file that failed earlier, so the prewarm has to pass over it and go
    // straight to kC.
    banner.SetWaterfallsData({Entry("p1", kA), Entry("p3", kC)});
    EXPECT_EQ(assets.AskedCount(kA), 1u);  // failed for the run: not tried again
    EXPECT_EQ(assets.Open(), Strings{kC});
    EXPECT_EQ(host.downloads.WaitingElementCount(kA), 1u);
    // One error in the whole run: the second waterfall does not report the same failure again.
    EXPECT_EQ(engine.Log().Messages(LogType::Error), Strings{std::string("[CP] Could not download asset ") + kA});
}

TEST_F(AdUnitControllerBaseTest, AFilteredAppIsNeitherPrefetchedNorServed)
{
    assets.MarkCached(kA);
    assets.MarkCached(kB);
    // The filter is applied twice: here during the prewarm, so that kA is never asked for, and
    // again on serving, where blocking p2 later withdraws an element whose file is ready.
    host.Block("p1");
    banner.SetWaterfallsData({Entry("p1", kA), Entry("p2", kB)});
    EXPECT_EQ(assets.Asked(), Strings{kB});
    EXPECT_EQ(banner.Next()->internalIdentifier, "p2");
    host.Block("p2");
    EXPECT_FALSE(banner.IsAdAvailableForPlacement("default"));  // asked anew, never cached
}

TEST_F(AdUnitControllerBaseTest, AdvancingAnEmptyPlacementIsAnArgumentError)
{
    // Kept alive for the whole test so that the error arrives as an exception. An unknown
    // placement name is ignored instead; only the empty one is an error here.
    const Halvern::Test::ThrowingScope throwing(true);
    banner.SetWaterfallsData({Entry("p1", kA)});
    try {
        banner.AdvanceQueue("");
        FAIL() << "no error";
    } catch (const Halvern::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "placement");
    }
    // The argument is rejected before any queue moves.
    EXPECT_EQ(banner.GetQueue("default")->CurrentAdIndex(), 0);
}

TEST_F(AdUnitControllerBaseTest, WaterfallsFromAWorkerWhileTheMainThreadAsks)
{
    // All files are cached before the worker starts, so each element can be served at once and the
    // test is about queues being replaced while they are read.
    for (const char* url : {kA, kB, kHost})
        assets.MarkCached(url);
    std::thread source([this] {
        for (int round = 0; round < 100; ++round)
            banner.SetWaterfallsData({Entry("p1", kA, kHost), Entry("p2", kB, kHost), Entry("p3", kA, {}, "shop")});
    });
    for (int poll = 0; poll < 2000; ++poll) {
        // The answer depends on timing, since the first waterfall may not have arrived yet, so
        // only the call itself matters. Next may return null for the same reason.
        static_cast<void>(banner.IsAdAvailableForPlacement("default"));
        // An element is served only whole: both its files, never half a path.
        if (const std::shared_ptr<AdData> element = banner.Next("default", true)) {
            EXPECT_EQ(element->LocalHostAssetUrl(), FakeAssetsService::LocalPathOf(kHost));
            EXPECT_EQ(element->LocalContentAssetUrl(), FakeAssetsService::LocalPathOf(element->remoteContentAssetUrl));
        }
        // Alternating the placements moves both queues while the worker replaces them.
        banner.AdvanceQueue(poll % 2 == 0 ? "default" : "shop");
    }
    // Joining first makes the checks below independent of timing: the last waterfall is then in
    // place. "shop" counts as available although p3 has no host page, because this question does
    // not require one.
    source.join();
    EXPECT_TRUE(banner.IsAdAvailableForPlacement("default"));
    EXPECT_TRUE(banner.IsAdAvailableForPlacement("shop"));
}

}  // namespace
