/*
 * Builds a fresh ad from the placement's next ready element on each request and keeps no reference
 * to it; the service advances the queue at the impression.
 */
#include "monetization/crosspromo/BasicAdUnitController.h"

#include "monetization/crosspromo/BasicAd.h"

namespace Halvern::CrossPromo {

BasicAdUnitController::BasicAdUnitController(AdUnit adUnit, IAdUnitHost& host)
    : AdUnitControllerBase(host), adUnit(adUnit)
{
}

std::shared_ptr<IAd> BasicAdUnitController::GetAdForPlacement(const std::string& placement)
{
    const bool needsHostPage = adUnit != AdUnit::EmbeddedSquare;
    const std::shared_ptr<AdData> element = GetNextReadyElement(placement, needsHostPage, true);
    if (!element) return nullptr;
    // The ad holds both paths by value, so later changes to the element do not alter them.
    return std::make_shared<BasicAd>(adUnit, element->ToDisplayedAdInfo(placement), element->LocalHostAssetUrl(),
                                     element->LocalContentAssetUrl(), Host(), lifetime.Watch());
}

}  // namespace Halvern::CrossPromo
