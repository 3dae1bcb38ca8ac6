#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetization/crosspromo/AdData.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/IAdUnitController.h"
#include "monetization/crosspromo/IAdUnitHost.h"

namespace Halvern::CrossPromo {

/// The common controller of a house-ad unit: one queue per placement built from each waterfall, the prefetch of
/// creatives through the host's download manager, readiness answers, and the queue's move after each impression. A
/// unit's own controller names its unit and wraps the ready element it takes (`GetNextReadyElement`) in its ad
/// object.
///
/// `SetWaterfallsData` may run on any thread while the main thread asks for ads: the queues are replaced whole, and
/// readers work on the snapshot they took.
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
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
    [[nodiscard]] bool IsAdAvailableForPlacement(const std::string& placement) override;
    void AdvanceQueue(const std::string& placement) override;

protected:
    /// Return the next ready element of the placement's queue with the files the unit needs (the host page, the
    /// creative); null unless a waterfall arrived, the placement has a queue and an element is ready. Does not move
    /// the queue.
    [[nodiscard]] std::shared_ptr<AdData> GetNextReadyElement(const std::string& placement, bool requireHostContent,
                                                              bool requireAssetContent);
    /// Return the host.
    [[nodiscard]] IAdUnitHost& Host() const { return host; }

private:
    IAdUnitHost& host;
};

}  // namespace Halvern::CrossPromo
