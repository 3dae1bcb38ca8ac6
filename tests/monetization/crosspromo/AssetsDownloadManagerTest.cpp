/*
 * Drives the download manager against a fake assets service whose requests stay open until the
 * test succeeds or fails them, so the test decides when a slot is freed. Queue calls name an
 * address, an element and which of its two paths is wanted; the manager starts downloads up to its
 * bound, lets the others wait by priority and hands a landed path to the attached elements. Most
 * tests set the bound to 1 before queueing, because a slot that is not given back then shows at
 * once: the next address never opens.
 */
#include "monetization/crosspromo/AssetsDownloadManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "monetization/crosspromo/AdData.h"
#include "tests/monetization/crosspromo/FakeAssetsService.h"
#include "tests/support/TestEngine.h"

namespace {

using CrossPromoTests::FakeAssetsService;
using Engine::LogType;
using Halvern::CrossPromo::AdData;
using Halvern::CrossPromo::AssetsDownloadManager;
using Urls = std::vector<std::string>;

constexpr const char* kX = "https://ads.test/x.mp4";
constexpr const char* kY = "https://ads.test/y.mp4";
constexpr const char* kZ = "https://ads.test/z.mp4";

// The manager gets a function that returns the service, not the service itself. The order of the
// members matters: the engine and the fake are declared before the manager and so are destroyed
// after it.
class AssetsDownloadManagerTest : public testing::Test {
protected:
    static std::shared_ptr<AdData> Element() { return std::make_shared<AdData>(); }

    Engine::TestEngine engine;
    std::shared_ptr<FakeAssetsService> assets = std::make_shared<FakeAssetsService>();
    AssetsDownloadManager downloads{[this] { return assets; }};
};

TEST_F(AssetsDownloadManagerTest, AtMostTheBoundRunAndTheOthersWaitByPriority)
{
    downloads.SetMaximumActiveDownloads(1);
    downloads.QueueAssetDownload(kX, true, Element(), 2);
    downloads.QueueAssetDownload(kY, true, Element(), 2);
    downloads.QueueAssetDownload(kZ, true, Element(), 2);
    // With a bound of 1 the first address takes the only slot inside its own queue call, and the
    // two others wait with the priority they were given.
    EXPECT_EQ(assets->Open(), Urls{kX});
    EXPECT_FALSE(downloads.IsQueued(kX));  // running, not waiting
    EXPECT_TRUE(downloads.IsQueued(kY));
    EXPECT_EQ(downloads.QueuedPriority(kY), 2.0f);

    downloads.QueueAssetDownload(kZ, true, Element(), 2);  // asked for again while it waits: moves forward
    EXPECT_EQ(downloads.QueuedPriority(kZ), 1.0f);
    downloads.QueueAssetDownload(kZ, true, Element(), 2);
    // Each repeated request halves the number, from 2 to 1 to 0.5, and the lowest number starts
    // first. This is why kZ overtakes kY below, although kY was queued earlier and still stands at
    // 2.
    EXPECT_EQ(downloads.QueuedPriority(kZ), 0.5f);
    EXPECT_EQ(downloads.ActiveDownloads(), 1);

    // The end of a download starts the next waiting one by itself; no further queue call is
    // needed.
    ASSERT_TRUE(assets->Succeed(kX));
    EXPECT_EQ(assets->Open(), Urls{kZ});
    ASSERT_TRUE(assets->Succeed(kZ));
    EXPECT_EQ(assets->Open(), Urls{kY});
    EXPECT_EQ(assets->Asked(), (Urls{kX, kZ, kY}));
}

TEST_F(AssetsDownloadManagerTest, ALandedFileGoesToEveryWaitingElementAndAtOnceToLaterOnes)
{
    const auto asContent = Element();
    const auto asHost = Element();
    downloads.QueueAssetDownload(kX, true, asContent, 2);
    // The flag chooses the path to fill: true the content path, false the host path. Both elements
    // share one request for the address, yet each gets only the path it asked for.
    downloads.QueueAssetDownload(kX, false, asHost, 2);
    EXPECT_EQ(asContent->LocalContentAssetUrl(), "");
    ASSERT_TRUE(assets->Succeed(kX));

    const std::string path = FakeAssetsService::LocalPathOf(kX);
    EXPECT_EQ(asContent->LocalContentAssetUrl(), path);
    EXPECT_EQ(asContent->LocalHostAssetUrl(), "");
    EXPECT_EQ(asHost->LocalHostAssetUrl(), path);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, std::string("[CP] Received asset ") + kX + " " + path));

    const auto later = Element();
    // The manager remembers the landed path, so this element is served inside the call, without a
    // second request to the service and without taking a slot.
    downloads.QueueAssetDownload(kX, true, later, 2);
    EXPECT_EQ(later->LocalContentAssetUrl(), path);
    EXPECT_EQ(assets->AskedCount(kX), 1u);
    EXPECT_EQ(downloads.ActiveDownloads(), 0);
}

TEST_F(AssetsDownloadManagerTest, ACachedFileLandsInsideTheCallAndFreesItsSlot)
{
    // The bound of 1 proves the slot is freed. If a download that ends inside its own start were
    // still counted, kY could not open at the end.
    downloads.SetMaximumActiveDownloads(1);
    assets->MarkCached(kX);
    const auto element = Element();
    downloads.QueueAssetDownload(kX, true, element, 2);
    EXPECT_EQ(element->LocalContentAssetUrl(), FakeAssetsService::LocalPathOf(kX));
    EXPECT_EQ(downloads.ActiveDownloads(), 0);
    downloads.QueueAssetDownload(kY, true, Element(), 2);
    EXPECT_EQ(assets->Open(), Urls{kY});
}

class AssetsDownloadManagerFailureTest : public AssetsDownloadManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(AssetsDownloadManagerFailureTest, AFailedAddressIsNeverTriedAgain)
{
    // The service can report a failure with or without its request. Both forms must mark the same
    // address as failed and free the slot, so the test runs once for each.
    const bool withoutRequest = GetParam();
    downloads.SetMaximumActiveDownloads(1);
    int told = 0;
    const auto first = Element();
    downloads.QueueAssetDownload(kX, true, first, 2, [&told] { ++told; });
    downloads.QueueAssetDownload(kY, true, Element(), 2);
    ASSERT_TRUE(assets->Fail(kX, withoutRequest));

    EXPECT_EQ(engine.Log().Messages(LogType::Error), Urls{std::string("[CP] Could not download asset ") + kX});
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(downloads.HasFailed(kX));
    EXPECT_EQ(assets->Open(), Urls{kY});  // the slot went to the next download

    const auto later = Element();
    // A failed address is refused at the door: it is neither asked for nor queued, and the
    // element's path stays empty.
    downloads.QueueAssetDownload(kX, true, later, 2);
    EXPECT_EQ(assets->AskedCount(kX), 1u);
    EXPECT_EQ(later->LocalContentAssetUrl(), "");
    EXPECT_EQ(first->LocalContentAssetUrl(), "");
    EXPECT_FALSE(downloads.IsQueued(kX));
    // The one active download is kY, which took over the slot when kX failed.
    EXPECT_EQ(downloads.ActiveDownloads(), 1);
}

INSTANTIATE_TEST_SUITE_P(Reports, AssetsDownloadManagerFailureTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithoutRequest" : "WithRequest"; });

TEST_F(AssetsDownloadManagerTest, AnElementIsAttachedToARequestOnce)
{
    const auto element = Element();
    for (int walk = 0; walk < 3; ++walk)
        downloads.QueueAssetDownload(kX, true, element, 2);
    downloads.QueueAssetDownload(kX, false, element, 2);  // the same file as its host page is another need
    // Three equal calls attach the element once, and the call for the host path adds a second
    // entry, which makes 2.
    EXPECT_EQ(downloads.WaitingElementCount(kX), 2u);
    EXPECT_EQ(downloads.WaitingElementCount(kY), 0u);
}

TEST_F(AssetsDownloadManagerTest, ASuccessNoRequestKnowsIsLoggedAndFreesItsSlot)
{
    downloads.SetMaximumActiveDownloads(1);
    const auto element = Element();
    downloads.QueueAssetDownload(kX, true, element, 2);
    downloads.QueueAssetDownload(kY, true, Element(), 2);
    // The running request for kX reports another address. No element can be matched to it, so
    // nothing is filled in, but the slot must still pass to kY or the queue would stand still.
    ASSERT_TRUE(assets->Succeed(kX, "https://ads.test/elsewhere.mp4"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning,
                                      "[CP] Could not find matching request for url https://ads.test/elsewhere.mp4"));
    EXPECT_EQ(element->LocalContentAssetUrl(), "");
    EXPECT_EQ(assets->Open(), Urls{kY});
}

TEST_F(AssetsDownloadManagerTest, StoppingDropsTheWaitingDownloadsAndKeepsTheirRequests)
{
    downloads.SetMaximumActiveDownloads(1);
    const auto waiting = Element();
    downloads.QueueAssetDownload(kX, true, Element(), 2);
    downloads.QueueAssetDownload(kY, true, waiting, 2);
    downloads.StopAllDownloads();
    EXPECT_FALSE(downloads.IsQueued(kY));
    ASSERT_TRUE(assets->Succeed(kX));  // the running one finishes
    EXPECT_TRUE(assets->Open().empty());

    // The request for kY survived the stop, so this call only attaches a second element to it, 1 +
    // 1 = 2. It neither queues the address again nor asks the service for it.
    downloads.QueueAssetDownload(kY, true, Element(), 2);
    EXPECT_EQ(assets->AskedCount(kY), 0u);
    EXPECT_FALSE(downloads.IsQueued(kY));
    EXPECT_EQ(downloads.WaitingElementCount(kY), 2u);
}

TEST(AssetsDownloadManagerWithoutServiceTest, NothingIsDownloadedAndTheRequestsWait)
{
    Engine::TestEngine engine;
    AssetsDownloadManager downloads{[] { return nullptr; }};
    downloads.QueueAssetDownload(kX, true, std::make_shared<AdData>(), 2);
    // Without a service the address keeps its place in the queue and takes no slot.
    EXPECT_TRUE(downloads.IsQueued(kX));
    EXPECT_EQ(downloads.ActiveDownloads(), 0);
}

TEST(AssetsDownloadManagerLifetimeTest, ADownloadEndingAfterTheManagerIsGoneTouchesNothing)
{
    Engine::TestEngine engine;
    const auto assets = std::make_shared<FakeAssetsService>();
    const auto element = std::make_shared<AdData>();
    // The optional lets the test destroy the manager at a chosen moment while the service still
    // holds both downloads open.
    std::optional<AssetsDownloadManager> downloads;
    downloads.emplace([assets] { return assets; });
    downloads->QueueAssetDownload(kX, true, element, 2);
    downloads->QueueAssetDownload(kY, true, element, 2);
    downloads.reset();
    ASSERT_TRUE(assets->Succeed(kX));
    ASSERT_TRUE(assets->Fail(kY));
    EXPECT_EQ(element->LocalContentAssetUrl(), "");
    // A living manager logs an error for a failed address, so a count of 0 shows that the late
    // failure did not reach its handler.
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u);
}

}  // namespace
