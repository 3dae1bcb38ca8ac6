#pragma once

#include <cstdint>

#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"

namespace Halvern::CrossPromo {

/// A reporter of seen ads. The service creates every registered target when it starts and asks them, highest
/// `Priority` first, until one reports the impression.
///
/// The completion is the framework's `Tasks::Task<bool>`: it runs no thread of its own, and its continuations run on
/// the main thread, so a walk over the targets never runs on two threads at once.
class IImpressionTarget {
public:
    virtual ~IImpressionTarget() = default;

    /// Return the rank among the targets: higher is asked first.
    [[nodiscard]] virtual std::int32_t Priority() const = 0;
    /// Start; called once by the service's start, after creation.
    virtual void Initialize() = 0;
    /// Stop; called once by the service's stop.
    virtual void Deinitialize() = 0;
    /// Report the impression of the ad; complete with true when it was reported (no further target is asked), false
    /// to leave it to the next target. An error (thrown, or ending the task) is logged and the next target asked.
    [[nodiscard]] virtual Tasks::Task<bool> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& adInfo) = 0;
};

}  // namespace Halvern::CrossPromo
