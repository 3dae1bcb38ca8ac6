/*
 * Wraps the placement's next ready creative in a fresh EmbeddedSquare.
 */
#include "monetization/crosspromo/EmbeddedSquareController.h"

#include "monetization/crosspromo/EmbeddedSquare.h"

namespace Halvern::CrossPromo {

EmbeddedSquareController::EmbeddedSquareController(IAdUnitHost& host) : AdUnitControllerBase(host) {}

std::shared_ptr<IAd> EmbeddedSquareController::GetAdForPlacement(const std::string& placement)
{
    const std::shared_ptr<AdData> element = GetNextReadyElement(placement, false, true);
    if (!element) return nullptr;
    // The token from Watch ends with this controller, which tells squares still held by callers to
    // leave the host alone.
    return std::make_shared<EmbeddedSquare>(element->ToDisplayedAdInfo(placement), element->LocalContentAssetUrl(),
                                            Host(), lifetime.Watch());
}

}  // namespace Halvern::CrossPromo
