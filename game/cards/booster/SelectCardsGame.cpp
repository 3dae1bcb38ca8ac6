/*
 * Starts the booster pick by clearing the shop parts of the overlay and handing over to the box
 * display, which runs the sweep.
 */
#include "game/cards/booster/SelectCardsGame.h"

#include "game/cards/hooks/IHud.h"
#include "game/cards/shop/internal/ShopCalls.h"

namespace Game {

namespace {

constexpr const char* kPointState = "Point";

}  // namespace

void SelectCardsGame::Awake()
{
    instance = *this;
}

void SelectCardsGame::StartGame()
{
    // A missing overlay, box or hand is skipped.
    if (IHud* hud = internal::Hud()) {
        hud->ShowMoney(false);
        hud->ShowShopButton(false);
    }
    if (SelectableCardPacketDisplay* display = box.Get()) display->OnGameBegin();
    if (Engine::Animator* hand = handAnim.Get()) hand->Play(kPointState);
}

}  // namespace Game
