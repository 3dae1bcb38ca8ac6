#pragma once

#include "monetization/crosspromo/AdFilterArgs.h"

namespace Halvern::CrossPromo {

/// Decides whether a creative may be prefetched and served; asked anew at every readiness test and prefetch step,
/// from the thread that runs them.
class IAdFilter {
public:
    virtual ~IAdFilter() = default;

    /// Start; called by the service's start.
    virtual void Initialize() = 0;
    /// Stop; called by the service's stop.
    virtual void Deinitialize() = 0;
    /// Return whether the creative described by `args` may be shown. Never throws.
    [[nodiscard]] virtual bool CanShowAd(const AdFilterArgs& args) = 0;
};

}  // namespace Halvern::CrossPromo
