#include "game/trade/skinshop/UIShopItem.h"

#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/skinshop/UIShop.h"

namespace Game {

void UIShopItem::SelectHero()
{
    if (!skinObject && shopSet) skinObject = shopSet->skinType;
    if (UIShop* shop = UIShop::instance.Get(); shop != nullptr && shopSet && skin) shop->SetShopSet(*shopSet, *skin);
    Refresh();  // this tile is rebuilt by the call above, and goes only at the end of the frame
}

void UIShopItem::Refresh()
{
    if (shopSet) skinObject = shopSet->skinType;
    if (Engine::Image* image = icon.Get(); image != nullptr && skin) image->sprite = skin->icon;
}

void UIShopItem::SetItem(const ShopManager::ShopSet& set, const Skin& shown)
{
    shopSet = set;
    skin = shown;
    Refresh();
}

void UIShopItem::Start()
{
    (void)Currencies::money().onChanged.Connect(*this, [this] { Refresh(); });
}

}  // namespace Game
