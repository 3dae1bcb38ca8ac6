/*
 * Picks the creative to serve next and decides which files to fetch ahead of need. Serving and
 * prefetching are separate scans over the same elements: serving starts at `currentAdIndex` and
 * the noted indexes, while prefetching starts from the first element each time and relies on file
 * state to skip what is done. Elements are only ever appended, so the indexes kept in
 * `notReadyElements` stay valid for the queue's life. The public methods take the lock themselves
 * and call each other while holding it, which is why it is recursive.
 */
#include "monetization/crosspromo/AdQueue.h"

#include <algorithm>
#include <utility>

#include "framework/core/Log.h"
#include "monetization/crosspromo/AdData.h"
#include "monetization/crosspromo/AdFilterArgs.h"
#include "monetization/crosspromo/AssetsDownloadManager.h"
#include "monetization/crosspromo/internal/LockOrder.h"

namespace Halvern::CrossPromo {

AdQueue::AdQueue(std::string placementId, CanShowAd canShowAd, AssetsDownloadManager& downloads)
    : placementId(std::move(placementId)), canShowAd(std::move(canShowAd)), downloads(downloads)
{
}

std::unique_lock<std::recursive_mutex> AdQueue::Lock() const
{
    // The order check runs before the thread can block on the mutex, so it must stay ahead of the
    // lock.
    internal::LockOrder::AssertQueueLockAllowed();
    return std::unique_lock(queueLock);
}

void AdQueue::Add(std::shared_ptr<AdData> element)
{
    const auto lock = Lock();
    queue.push_back(std::move(element));
}

std::size_t AdQueue::Count() const
{
    const auto lock = Lock();
    return queue.size();
}

std::shared_ptr<AdData> AdQueue::ElementAt(std::size_t index) const
{
    const auto lock = Lock();
    return index < queue.size() ? queue[index] : nullptr;
}

// An unset filter lets every element through.
bool AdQueue::CanShow(const AdData& element) const
{
    AdFilterArgs args;
    args.bundleId = element.internalIdentifier;
    args.numericId = element.internalIdentifier;
    args.name = element.name;
    return !canShowAd || canShowAd(args);
}

void AdQueue::StartDownloadingAssets(int adsDownloadedInAdvance)
{
    HALVERN_LOG.InfoFormat("[CP] Starting assets prewarm for placement {0}", placementId);
    // The signed count keeps `std::min` on one type. With 5 elements and 2 in advance there are
    // two walks; a zero or negative setting gives none. The lock is released between walks.
    const int count = static_cast<int>(Count());
    for (int i = 0; i < std::min(adsDownloadedInAdvance, count); ++i)
        QueueNextAdForDownload();
}

void AdQueue::QueueNextAdForDownload()
{
    const auto lock = Lock();
    for (const std::shared_ptr<AdData>& element : queue) {
        const bool contentReady = element->ContentAssetReady();
        const bool hostReady = element->HostAssetReady();
        if (contentReady && hostReady) continue;
        // A file that failed stays missing for the run: the element can never be served, so the next one is.
        if ((!contentReady && downloads.HasFailed(element->remoteContentAssetUrl)) ||
            (!hostReady && downloads.HasFailed(element->remoteHostAssetUrl)))
            continue;
        if (!CanShow(*element)) continue;
        // A file already waiting in the download queue (asked for by another element or unit) is not asked for
        // again, but the element waits for it too: otherwise it would get the file only at a later walk.
        bool queued = false;
        // Content and host page are handled in one pass, so an element that needs both gets both
        // asked for before the walk ends.
        if (!contentReady) {
            if (!downloads.IsQueued(element->remoteContentAssetUrl)) {
                Request(element, true);
                queued = true;
            } else {
                downloads.AttachToDownload(element->remoteContentAssetUrl, true, element, WalkAgain());
            }
        }
        if (!hostReady) {
            if (!downloads.IsQueued(element->remoteHostAssetUrl)) {
                Request(element, false);
                // A new host request ends the walk, whether or not the content was also requested
                // just above.
                return;
            }
            downloads.AttachToDownload(element->remoteHostAssetUrl, false, element, WalkAgain());
        }
        // One walk starts new downloads for at most one element. If the content was merely
        // attached to a waiting download, the walk goes on, so a second prewarm walk can reach the
        // next element.
        if (queued) return;
    }
}

std::function<void()> AdQueue::WalkAgain()
{
    // The weak reference keeps a pending download from extending the queue's life; once the queue
    // is gone the callback does nothing.
    return [self = weak_from_this()] {
        if (const std::shared_ptr<AdQueue> queue = self.lock()) queue->QueueNextAdForDownload();
    };
}

// Must be called with the queue lock held, since it scans `queue`. `isContent` selects which of
// the two addresses and readiness tests both lambdas use.
void AdQueue::Request(const std::shared_ptr<AdData>& element, bool isContent)
{
    const auto url = [isContent](const AdData& data) -> const std::string& {
        return isContent ? data.remoteContentAssetUrl : data.remoteHostAssetUrl;
    };
    const auto missing = [isContent](const AdData& data) {
        return isContent ? !data.ContentAssetReady() : !data.HostAssetReady();
    };
    downloads.QueueAssetDownload(url(*element), isContent, element, kDownloadPriority, WalkAgain());
    // The other elements that miss the same file wait for the same download.
    for (const std::shared_ptr<AdData>& other : queue) {
        // The element itself is skipped because it was passed with the request, and elements that
        // already have the file need no attachment.
        if (other != element && missing(*other) && url(*other) == url(*element))
            downloads.AttachToDownload(url(*other), isContent, other, WalkAgain());
    }
}

bool AdQueue::IsReady(int index, bool requireHostContent, bool requireAssetContent, bool addToNotReady)
{
    // `index` is not checked here, so the caller must hold the lock and pass an index inside the
    // queue.
    const AdData& element = *queue[static_cast<std::size_t>(index)];
    if (requireHostContent && element.remoteHostAssetUrl.empty()) return false;
    if (requireAssetContent && element.remoteContentAssetUrl.empty()) return false;
    if (!CanShow(element)) return false;
    if (element.ContentAssetReady() && element.HostAssetReady()) return true;
    // Reached only when missing files are the sole obstacle: elements without a required address
    // or stopped by the filter are never noted.
    if (addToNotReady) notReadyElements.push_back(index);
    return false;
}

std::shared_ptr<AdData> AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent)
{
    const auto lock = Lock();
    const int count = static_cast<int>(queue.size());
    // Stops at the first ready element and skips the scan once the flag is set. It notes nothing,
    // so a queue with nothing ready yet leaves its index and notes as they were.
    for (int i = 0; !isAnyAdReady && i < count; ++i)
        isAnyAdReady = IsReady(i, requireHostContent, requireAssetContent, false);
    // An empty queue always leaves here, so `count` is above zero for the modulo below.
    if (!isAnyAdReady) return nullptr;
    // `Advance` increments without wrapping: in a queue of 3, index 3 becomes 0 here.
    if (currentAdIndex >= count) currentAdIndex = 0;
    // Elements passed over for missing files come first once their files are there.
    for (auto noted = notReadyElements.begin(); noted != notReadyElements.end(); ++noted) {
        const int index = *noted;
        if (IsReady(index, requireHostContent, requireAssetContent, false)) {
            // The index is copied out before the erase invalidates the iterator, and the loop is
            // left at once. `currentAdIndex` does not move for an element served this way.
            notReadyElements.erase(noted);
            return queue[static_cast<std::size_t>(index)];
        }
    }
    for (int tries = 0; tries < count; ++tries) {
        // Noted elements were tested just above, and skipping them keeps an index from being noted
        // twice.
        const bool noted =
            std::find(notReadyElements.begin(), notReadyElements.end(), currentAdIndex) != notReadyElements.end();
        if (!noted && IsReady(currentAdIndex, requireHostContent, requireAssetContent, true))
            return queue[static_cast<std::size_t>(currentAdIndex)];
        // Moves the stored index itself, so the next call resumes at the element found here. With
        // 3 elements starting at 2, the order is 2, 0, 1; after a full fruitless round it is back
        // at 2.
        currentAdIndex = (currentAdIndex + 1) % count;
    }
    return nullptr;
}

bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent)
{
    // Not a pure query: finding a noted element also removes its note.
    return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::Advance()
{
    const auto lock = Lock();
    ++currentAdIndex;
    QueueNextAdForDownload();
}

int AdQueue::CurrentAdIndex() const
{
    const auto lock = Lock();
    return currentAdIndex;
}

std::vector<int> AdQueue::NotReadyElements() const
{
    const auto lock = Lock();
    return notReadyElements;
}

}  // namespace Halvern::CrossPromo
