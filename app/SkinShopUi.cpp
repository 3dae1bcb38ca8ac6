#include "app/SkinShopUi.h"

#include "game/trade/skinshop/UIShop.h"

namespace App {

void AddSkinShop() {}

void OpenSkinShop()
{
    if (Game::UIShop* shop = Game::UIShop::instance.Get()) shop->Show();
}

}  // namespace App
