/*
 * Looks up the registered currency, overlay or cross-promotion square through `UpwardHook` on
 * every call and passes the request on. No pointer is kept between calls, so a change of the
 * registered hook takes effect at the next call.
 */
#include "game/cards/shop/internal/ShopCalls.h"

#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/hooks/IHud.h"
#include "game/foundation/hooks/UpwardHook.h"

namespace Game::internal {

IHud* Hud()
{
    return UpwardHook<IHud>::Current();
}

bool CanAfford(double price)
{
    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    return currencies != nullptr && currencies->CanAfford(price);
}

std::string FormatPrice(double value)
{
    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    return currencies != nullptr ? currencies->Format(value, 1, false) : std::string();
}

void HideCrossPromoSquare()
{
    if (ICrossPromoSquare* square = UpwardHook<ICrossPromoSquare>::Current()) square->HideObject();
}

}  // namespace Game::internal
