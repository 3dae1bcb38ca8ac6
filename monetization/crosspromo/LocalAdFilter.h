#pragma once

#include "framework/core/reflection/Object.h"
#include "monetization/crosspromo/IAdFilter.h"

namespace Halvern::CrossPromo {

/// Hides the ads of apps installed on the device: asks the package manager for the promoted package's launch
/// intent at every call (nothing is cached). A failing query lets the ad through. Any thread.
class LocalAdFilter final : public Object, public IAdFilter {
    HALVERN_OBJECT(LocalAdFilter)

    /// Nothing to start.
    void Initialize() override {}
    /// Nothing to stop.
    void Deinitialize() override {}
    /// Return false when the package named by `bundleId` has a launch intent; true otherwise, also when the query
    /// throws.
    [[nodiscard]] bool CanShowAd(const AdFilterArgs& args) override;
};

}  // namespace Halvern::CrossPromo
