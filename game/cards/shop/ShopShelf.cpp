/*
 * Handles the choice of one shelf among several. A tap runs SetSelected, which clears the look of
 * the shelf behind CardGameManager::selectedDisplay, lights this one and stores its display there.
 * It then informs the pack event, the shopkeeper and the shop screen. The input switch is shared
 * by the shelves and can also be set from outside through IShopShelf.
 */
#include "game/cards/shop/ShopShelf.h"

#include "engine/GameObject.h"
#include "game/cards/internal/RunState.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/cards/shop/ShopKeeperIK.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/foundation/hooks/IShopShelf.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"

namespace Game {

namespace {

// The shelves' input switch, as the foundation's screens reach it.
class ShelfSwitch final : public IShopShelf {
public:
    void SetActive(bool active) override { ShopShelf::isActive() = active; }
};

}  // namespace

bool& ShopShelf::isActive()
{
    return internal::State().shelvesActive;
}

ShopShelf* ShopShelf::Of(const CardPacketDisplay* display)
{
    return display != nullptr ? display->gameObject().GetComponent<ShopShelf>() : nullptr;
}

void ShopShelf::Awake()
{
    // One static object serves every shelf. Each Awake installs the same hook again, and the
    // object outlives the shelves, so the hook's pointer stays valid after their scene is gone.
    static ShelfSwitch shelfSwitch;
    UpwardHook<IShopShelf>::Set([] { return &shelfSwitch; });
    outline = gameObject().GetComponentInChildren<Engine::Outline>(true);
    // Both colours must be read before the first selection changes the panel, because ResetColours
    // writes them back.
    if (const Engine::Image* bg = BG.Get()) originalBGCol = bg->color;
    if (const Engine::Image* inner = Inner.Get()) originalInnerCol = inner->color;
}

void ShopShelf::SetSelected()
{
    if (!isActive()) return;
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    // Runs before this shelf is lit, so a tap on the shelf already selected clears it and then
    // lights it again.
    if (ShopShelf* previous = Of(CardGameManager::selectedDisplay().Get())) {
        previous->SetOutlineWidth(0);
        previous->ResetColours();
    }
    SetOutlineWidth(kSelectedOutlineWidth);
    if (Engine::Image* inner = Inner.Get()) inner->color = clickedInnerColor;

    CardPacketDisplay* display = gameObject().GetComponent<CardPacketDisplay>();
    // Must come before ShowBuy below, which reads the selected display for its price and label.
    CardGameManager::selectedDisplay() = Engine::Ref<CardPacketDisplay>(display);
    CardGameManager::onSelecetedPacket().Raise(display != nullptr ? display->FirstPacket() : nullptr);
    if (ShopKeeperIK* keeper = ShopKeeperIK::instance.Get()) keeper->LookAt(transform());
    if (UIShopScreen* screen = UIShopScreen::instance.Get()) screen->ShowBuy();
    HapticUtil::Haptic(Device::HapticType::LightImpact);
}

void ShopShelf::ResetColours()
{
    if (Engine::Image* inner = Inner.Get()) inner->color = originalInnerCol;
    if (Engine::Image* bg = BG.Get()) bg->color = originalBGCol;
}

void ShopShelf::SetOutlineWidth(float width)
{
    if (Engine::Outline* effect = outline.Get()) {
        effect->effectDistance = {width, width};
        effect->enabled = width > 0;
    }
}

void ShopShelf::OnMouseUpAsButton()
{
    SetSelected();
}

}  // namespace Game
