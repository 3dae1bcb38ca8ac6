#include "monetization/crosspromo/UnitControllers.h"

#include "monetization/crosspromo/BasicAdUnitController.h"
#include "monetization/crosspromo/EmbeddedSquareController.h"

namespace Halvern::CrossPromo {

std::unique_ptr<IAdUnitController> MakeUnitController(AdUnit adUnit, IAdUnitHost& host)
{
    switch (adUnit) {
        case AdUnit::EmbeddedSquare:
            return std::make_unique<EmbeddedSquareController>(host);
        case AdUnit::Banner:
            return std::make_unique<BasicAdUnitController>(adUnit, host);
        case AdUnit::Interstitial:
            return std::make_unique<BasicAdUnitController>(adUnit, host);
        case AdUnit::Rewarded:
            return std::make_unique<BasicAdUnitController>(adUnit, host);
    }
    return nullptr;
}

}  // namespace Halvern::CrossPromo
