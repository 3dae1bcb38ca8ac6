/*
 * Maps an ad unit to a newly made controller of the matching class, owned by the caller and bound
 * to the given host by reference.
 */
#include "monetization/crosspromo/UnitControllers.h"

#include "monetization/crosspromo/BannerController.h"
#include "monetization/crosspromo/EmbeddedSquareController.h"
#include "monetization/crosspromo/InterstitialController.h"
#include "monetization/crosspromo/RewardedController.h"

namespace Halvern::CrossPromo {

std::unique_ptr<IAdUnitController> MakeUnitController(AdUnit adUnit, IAdUnitHost& host)
{
    switch (adUnit) {
        case AdUnit::EmbeddedSquare:
            return std::make_unique<EmbeddedSquareController>(host);
        case AdUnit::Banner:
            return std::make_unique<BannerController>(host);
        case AdUnit::Interstitial:
            return std::make_unique<InterstitialController>(host);
        case AdUnit::Rewarded:
            return std::make_unique<RewardedController>(host);
    }
    // A value cast from outside the listed units matches no case and ends here as null, so callers
    // must test the result.
    return nullptr;
}

}  // namespace Halvern::CrossPromo
