#pragma once

#include <memory>
#include <string>

#include "engine/Lifetime.h"
#include "monetization/crosspromo/AdUnitControllerBase.h"

namespace Halvern::CrossPromo {

/// The controller each unit has until it has one of its own: hands out the placement's ready creative as a
/// `BasicAd`. The square needs the creative only; the other units need the host page too.
class BasicAdUnitController final : public AdUnitControllerBase {
public:
    /// Make the controller of `adUnit` served by `host`, which outlives it.
    BasicAdUnitController(AdUnit adUnit, IAdUnitHost& host);

    [[nodiscard]] AdUnit SupportedAdUnit() const override { return adUnit; }
    /// Return a new `BasicAd` of the placement's next ready creative, or null. Main thread.
    [[nodiscard]] std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

private:
    AdUnit adUnit;
    ::Engine::Lifetime lifetime;  // the ads handed out stop calling the service once it is gone
};

}  // namespace Halvern::CrossPromo
