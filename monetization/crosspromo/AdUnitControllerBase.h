#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "monetization/crosspromo/AdData.h"
#include "monetization/crosspromo/AdQueue.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/IAdUnitController.h"
#include "monetization/crosspromo/IAdUnitHost.h"

namespace Halvern::CrossPromo {

/// The common controller of a house-ad unit: one queue per placement built from each waterfall, the prefetch of
/// creatives through the host's download manager, readiness answers, and the queue's move after each impression. A
/// unit's own controller names its unit and wraps the ready element it takes (`GetNextReadyElement`) in its ad
/// object.
///
/// `SetWaterfallsData` may run on any thread while the main thread asks for ads: the new queues are built aside and
/// replace the old ones whole under a small lock, and readers work on the snapshot they took; each queue guards
/// itself. A waterfall without the "video" creative in an entry is refused before anything changes.
class AdUnitControllerBase : public IAdUnitController {
public:
    /// Make the controller of a unit served by `host`, which outlives it.
    explicit AdUnitControllerBase(IAdUnitHost& host);
    AdUnitControllerBase(const AdUnitControllerBase&) = delete;
    AdUnitControllerBase& operator=(const AdUnitControllerBase&) = delete;
    ~AdUnitControllerBase() override;

    [[nodiscard]] bool IsAvailable() const override;
    /// Nothing to start here.
    void Initialize() override {}
    /// Nothing to stop here.
    void Deinitialize() override {}
    /// Return the unit this controller serves.
    [[nodiscard]] virtual AdUnit SupportedAdUnit() const = 0;
    /// Return null here; each unit hands out its own ad objects.
    [[nodiscard]] std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    /// Replace the unit's queues with those of `entries` and start their prefetch; raises `std::out_of_range`,
    /// changing nothing, when an entry has no "video" creative.
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
    [[nodiscard]] bool IsAdAvailableForPlacement(const std::string& placement) override;
    void AdvanceQueue(const std::string& placement) override;
    /// Return the queue of the placement in the latest waterfall; null when it has none.
    [[nodiscard]] std::shared_ptr<AdQueue> GetQueue(const std::string& placement) const;

protected:
    /// Return the next ready element of the placement's queue with the files the unit needs (the host page, the
    /// creative); null unless a waterfall arrived, the placement has a queue and an element is ready. Does not move
    /// the queue.
    [[nodiscard]] std::shared_ptr<AdData> GetNextReadyElement(const std::string& placement, bool requireHostContent,
                                                              bool requireAssetContent);
    /// Return the host.
    [[nodiscard]] IAdUnitHost& Host() const { return host; }

private:
    using QueueMap = std::map<std::string, std::shared_ptr<AdQueue>, std::less<>>;

    [[nodiscard]] std::shared_ptr<const QueueMap> Queues() const;

    IAdUnitHost& host;
    mutable std::mutex queuesLock;  // the pointer below, never held while a queue works
    std::shared_ptr<const QueueMap> placementQueues = std::make_shared<const QueueMap>();
    std::atomic<bool> isAvailable{false};
};

}  // namespace Halvern::CrossPromo
