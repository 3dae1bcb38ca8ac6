#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Halvern::CrossPromo {

class AdData;
class AssetsDownloadManager;
struct AdFilterArgs;

/// The creatives of one placement of an ad unit, in waterfall order: which one to serve next, and which ones to
/// prefetch.
///
/// An element is ready when the files it needs are downloaded and the ad filter lets its app through; the filter is
/// asked anew at every test. The queue serves the element at `currentAdIndex` when it is ready; passing over
/// elements whose files are missing, it notes them, and serves them first once their files arrived. Serving does
/// not move the queue: only `Advance`, after an impression, does, and it prefetches the next creative.
///
/// Elements that share an address share its one download: when the walk asks for a file, every element of the
/// queue that misses the same file is attached to it too, and an element whose file already waits in the download
/// queue (for another unit, say) is attached to that download, so they all become ready together. When a download
/// fails, the queue walks again, so the next creative is prefetched instead.
///
/// Any thread: one reentrant queue lock guards the elements, the index, the not-ready notes and `isAnyAdReady`.
/// It is taken before the download manager's lock, never after it. Made with `std::make_shared` (a failed download
/// reaches the queue through a weak reference).
class AdQueue : public std::enable_shared_from_this<AdQueue> {
public:
    /// Return whether the filter lets an ad through.
    using CanShowAd = std::function<bool(const AdFilterArgs& args)>;
    /// The priority every prefetch asks for.
    static constexpr int kDownloadPriority = 2;

    /// Make an empty queue of `placementId` that asks `canShowAd` and downloads through `downloads`, which must
    /// outlive it.
    AdQueue(std::string placementId, CanShowAd canShowAd, AssetsDownloadManager& downloads);
    AdQueue(const AdQueue&) = delete;
    AdQueue& operator=(const AdQueue&) = delete;

    const std::string placementId;  ///< The placement it serves.

    /// Append an element.
    void Add(std::shared_ptr<AdData> element);
    /// Return the number of elements.
    [[nodiscard]] std::size_t Count() const;
    /// Return the element at `index` in waterfall order; null outside the queue.
    [[nodiscard]] std::shared_ptr<AdData> ElementAt(std::size_t index) const;
    /// Log the prewarm and run `QueueNextAdForDownload` once for each of the first `adsDownloadedInAdvance`
    /// elements (fewer when the queue is shorter).
    void StartDownloadingAssets(int adsDownloadedInAdvance);
    /// Walk the elements from the first and ask for the files of the first one that still needs some and can get
    /// them: elements that are ready, filtered out or missing a file that failed are passed over, and so is one
    /// whose content waits in the download queue already and needs no host page (attached to that download). An
    /// element whose file is being downloaded is attached to that download again (once) and ends the walk.
    void QueueNextAdForDownload();
    /// Return the element to serve: a noted element whose files arrived, else the first ready one from
    /// `currentAdIndex` on (wrapping), noting the ones passed over that still miss files; null when none is ready.
    /// An element must have a host address when `requireHostContent` is set, and a content address when
    /// `requireAssetContent` is.
    [[nodiscard]] std::shared_ptr<AdData> GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);
    /// Return whether `GetNextReadyQueueElement` finds an element (with the same notes and moves).
    [[nodiscard]] bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);
    /// Move on to the next element and prefetch.
    void Advance();

    /// Return the index of the element served next, before the wrap at the end.
    [[nodiscard]] int CurrentAdIndex() const;
    /// Return the noted indexes of elements passed over for missing files, in the order noted.
    [[nodiscard]] std::vector<int> NotReadyElements() const;

private:
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const;
    [[nodiscard]] bool CanShow(const AdData& element) const;
    [[nodiscard]] bool IsReady(int index, bool requireHostContent, bool requireAssetContent, bool addToNotReady);
    void Request(const std::shared_ptr<AdData>& element, bool isContent);
    /// Return what a failed download calls: another walk, while the queue lives.
    [[nodiscard]] std::function<void()> WalkAgain();

    const CanShowAd canShowAd;
    AssetsDownloadManager& downloads;

    mutable std::recursive_mutex queueLock;  // everything below
    std::vector<std::shared_ptr<AdData>> queue;
    int currentAdIndex = 0;
    std::vector<int> notReadyElements;
    bool isAnyAdReady = false;  // once true, true for good
};

}  // namespace Halvern::CrossPromo
