/*
 * Switches the shelves' click flag, then the pack shop screen's buttons and overlay camera, to the
 * inverse of `covered`.
 */
#include "game/trade/internal/ShopCover.h"

#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/UIShopScreen.h"

namespace Game::internal {

void CoverShop(bool covered)
{
    ShopShelf::isActive() = !covered;
    if (UIShopScreen* shop = UIShopScreen::instance.Get()) {
        shop->ShowButtons(!covered);
        shop->ShowOverlayCam(!covered);
    }
}

}  // namespace Game::internal
