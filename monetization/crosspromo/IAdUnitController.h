#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetization/crosspromo/IAd.h"
#include "monetization/crosspromo/WaterfallEntry.h"

namespace Halvern::CrossPromo {

/// The controller of one ad unit: keeps one queue of creatives per placement, filled by the waterfall source, and
/// hands out ready creatives as ad objects. The service creates one per unit and never replaces it.
///
/// `SetWaterfallsData` may come from any thread (the source's requests complete where they like) while the main
/// thread asks for ads, so implementations guard their own state.
class IAdUnitController {
public:
    virtual ~IAdUnitController() = default;

    /// Return whether a waterfall has arrived (false until the first, then true for the run).
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    /// Start serving; called by the service's start.
    virtual void Initialize() = 0;
    /// Stop serving; called by the service's stop.
    virtual void Deinitialize() = 0;
    /// Return a new ad object for the placement's next ready creative, or null when none is ready. Handing one out
    /// does not move the queue; an impression does (`AdvanceQueue`).
    [[nodiscard]] virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
    /// Replace every queue of the unit with queues built from `entries`, in order, and start the prefetch.
    virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
    /// Return whether the placement has a ready creative.
    [[nodiscard]] virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
    /// Move the placement's queue on to its next creative and start the next prefetch. An empty placement raises
    /// the argument-null error "placement" through `Exceptions::Throw`; a placement without a queue is ignored.
    virtual void AdvanceQueue(const std::string& placement) = 0;
};

}  // namespace Halvern::CrossPromo
