#pragma once

#include <memory>
#include <string>

#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/AdFilterArgs.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/crosspromo/configuration/AdUnitConfiguration.h"

namespace Halvern::CrossPromo {

class AssetsDownloadManager;

/// What the unit controllers and the ad objects they hand out use of their cross-promotion service: the filter,
/// the units' settings, the creative downloads and the impression and click walks. `CrossPromoService` is the one
/// host of the program; it outlives its controllers and their ads' calls into it.
class IAdUnitHost {
public:
    virtual ~IAdUnitHost() = default;

    /// Return the ad filter's answer; false when there is no filter. Any thread.
    [[nodiscard]] virtual bool CanShowAd(const AdFilterArgs& args) = 0;
    /// Return the settings of `adUnit`; null before the service's start, after its stop, or when the configuration
    /// has none for the unit. A value outside the four units raises an argument-out-of-range error naming "adUnit".
    /// Any thread.
    [[nodiscard]] virtual std::shared_ptr<AdUnitConfiguration> GetAdUnitConfiguration(AdUnit adUnit) const = 0;
    /// Return the creative download manager. Any thread.
    [[nodiscard]] virtual AssetsDownloadManager& GetAssetsDownloadManager() = 0;
    /// Return a new ad object for the placement's ready creative of `adUnit`, or null (also while the service is not
    /// initialized). The square takes its next creative this way. Main thread.
    [[nodiscard]] virtual std::shared_ptr<IAd> GetAd(AdUnit adUnit, const std::string& placement) = 0;
    /// Move the ad's placement queue on and start the impression walk; returns at once. Main thread.
    virtual void ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) = 0;
    /// Run the click walk; the task completes when it has ended, never with an error. Main thread.
    [[nodiscard]] virtual Tasks::Task<void> ExecuteClickAsync(AdUnit adUnit, const DisplayedAdInfo& info) = 0;
};

}  // namespace Halvern::CrossPromo
