#pragma once

#include <cstdint>

#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"

namespace Halvern::CrossPromo {

/// A handler of clicked ads. The service creates every registered target when it starts and asks them, highest
/// `Priority` first, until one handles the click. Completions as in `IImpressionTarget`.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;

    /// Return the rank among the targets: higher is asked first.
    [[nodiscard]] virtual std::int32_t Priority() const = 0;
    /// Start; called once by the service's start, after creation.
    virtual void Initialize() = 0;
    /// Stop; called once by the service's stop.
    virtual void Deinitialize() = 0;
    /// Handle the click on the ad; complete with true when it was handled (a page was opened), false to leave it to
    /// the next target. An error (thrown, or ending the task) is logged and the next target asked.
    [[nodiscard]] virtual Tasks::Task<bool> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& adInfo) = 0;
};

}  // namespace Halvern::CrossPromo
