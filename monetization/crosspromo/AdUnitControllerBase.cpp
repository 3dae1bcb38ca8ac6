/*
 * Turns a waterfall into one queue per placement and answers ad requests from those queues. New
 * data passes through three steps in order: the map is built privately, published under
 * `queuesLock`, then prefetched, after which `isAvailable` opens the unit to requests. Requests
 * copy the map pointer, look up their placement and leave the choice of creative to the queue. An
 * exception while building leaves the published map untouched.
 */
#include "monetization/crosspromo/AdUnitControllerBase.h"

#include <utility>

#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"

namespace Halvern::CrossPromo {

namespace {

// The element of one entry; its creative is the entry's "video" address (`std::out_of_range` without one).
std::shared_ptr<AdData> MakeElement(const WaterfallEntry& entry)
{
    auto element = std::make_shared<AdData>();
    element->internalIdentifier = entry.internalId;
    element->name = entry.displayName;
    element->remoteHostAssetUrl = entry.hostAssetUrl;
    // `at` throws when the key is absent, whereas `operator[]` would not even compile on a const
    // map and `find` would need its own check.
    element->remoteContentAssetUrl = entry.contentAssetsUrl.at("video");
    element->impressionUrl = entry.impressionUrl;
    element->clickUrl = entry.clickUrl;
    element->creationId = entry.creationId;
    element->mediaType = entry.mediaType;
    element->appStoreProductPageId = entry.appStoreProductPageId;
    element->alternativeClickUrl = entry.alternativeClickUrl;
    return element;
}

}  // namespace

AdUnitControllerBase::AdUnitControllerBase(IAdUnitHost& host) : host(host) {}

AdUnitControllerBase::~AdUnitControllerBase() = default;

bool AdUnitControllerBase::IsAvailable() const
{
    return isAvailable.load();
}

std::shared_ptr<IAd> AdUnitControllerBase::GetAdForPlacement(const std::string&)
{
    return nullptr;
}

std::shared_ptr<const AdUnitControllerBase::QueueMap> AdUnitControllerBase::Queues() const
{
    // Only the pointer copy is locked; the returned snapshot keeps its map alive even if a new
    // waterfall replaces it meanwhile.
    const std::lock_guard lock(queuesLock);
    return placementQueues;
}

std::shared_ptr<AdQueue> AdUnitControllerBase::GetQueue(const std::string& placement) const
{
    const std::shared_ptr<const QueueMap> queues = Queues();
    const auto found = queues->find(placement);
    return found == queues->end() ? nullptr : found->second;
}

void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries)
{
    const std::string unit = AdUnitName(SupportedAdUnit());
    HALVERN_LOG.InfoFormat("[CP] Received waterfalls for {0}. Entries: {1}", unit, entries.size());
    // Built aside and swapped in whole: a reader on another thread sees the old queues or the new ones.
    auto queues = std::make_shared<QueueMap>();
    // The filter captures `this`, so the queues built here must not be asked for ads after the
    // controller is gone.
    const AdQueue::CanShowAd canShowAd = [this](const AdFilterArgs& args) { return host.CanShowAd(args); };
    for (const WaterfallEntry& entry : entries) {
        // The first entry of a placement creates a null slot, filled through this reference. Later
        // entries find the queue and append, so entry order becomes serving order: entries A1, B1,
        // A2 give A the queue A1, A2.
        std::shared_ptr<AdQueue>& queue = (*queues)[entry.targetPlacement];
        if (!queue)
            queue = std::make_shared<AdQueue>(entry.targetPlacement, canShowAd, host.GetAssetsDownloadManager());
        queue->Add(MakeElement(entry));
    }
    {
        const std::lock_guard lock(queuesLock);
        placementQueues = queues;
    }
    HALVERN_LOG.InfoFormat("[CP] Finished setting waterfalls data for {0}", unit);
    const std::shared_ptr<AdUnitConfiguration> configuration = host.GetAdUnitConfiguration(SupportedAdUnit());
    // Without a configuration nothing is prefetched up front; downloads then start only from
    // `Advance`.
    const int inAdvance = configuration ? configuration->adsDownloadedInAdvance : 0;
    // Iterates the local map with `queuesLock` released, so readers are not held up while the
    // queues request downloads.
    for (const auto& [placement, queue] : *queues)
        queue->StartDownloadingAssets(inAdvance);
    // Set last, so a reader that sees true also finds a published map. It is never reset here, so
    // later waterfalls replace the queues while the unit stays available.
    isAvailable.store(true);
}

bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement)
{
    if (!isAvailable.load()) return false;
    const std::shared_ptr<AdQueue> queue = GetQueue(placement);
    // Asks for a content address but no host page address; an element that does have a host page
    // still needs it downloaded to count.
    return queue && queue->IsNextAdAvailable(false, true);
}

void AdUnitControllerBase::AdvanceQueue(const std::string& placement)
{
    // An empty placement is reported as an argument error, while an unknown one is silently
    // ignored below.
    if (placement.empty()) {
        Exceptions::Throw(ArgumentNullError("placement"));
        return;
    }
    if (const std::shared_ptr<AdQueue> queue = GetQueue(placement)) queue->Advance();
}

std::shared_ptr<AdData> AdUnitControllerBase::GetNextReadyElement(const std::string& placement, bool requireHostContent,
                                                                  bool requireAssetContent)
{
    if (!isAvailable.load()) return nullptr;
    const std::shared_ptr<AdQueue> queue = GetQueue(placement);
    return queue ? queue->GetNextReadyQueueElement(requireHostContent, requireAssetContent) : nullptr;
}

}  // namespace Halvern::CrossPromo
