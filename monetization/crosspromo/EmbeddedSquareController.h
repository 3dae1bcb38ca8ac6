#pragma once

#include <memory>
#include <string>

#include "engine/Lifetime.h"
#include "monetization/crosspromo/AdUnitControllerBase.h"

namespace Halvern::CrossPromo {

/// The embedded square's controller: hands out the placement's next ready creative (a host page is not needed) as a
/// new `EmbeddedSquare` every time, and keeps none of them. Main thread, besides what its base says.
class EmbeddedSquareController final : public AdUnitControllerBase {
public:
    /// Make the controller served by `host`, which outlives it.
    explicit EmbeddedSquareController(IAdUnitHost& host);

    [[nodiscard]] AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
    /// Return a new square of the placement's next ready creative, or null when there is none.
    [[nodiscard]] std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

private:
    ::Engine::Lifetime lifetime;  // the squares handed out stop calling the service once it is gone
};

}  // namespace Halvern::CrossPromo
