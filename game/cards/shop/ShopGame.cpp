/*
 * Does the bookkeeping when the player enters the shop. StartGame brings the binder up to date,
 * then branches on the first-visit preference: the first visit only sets it, while later ones show
 * more overlay buttons and may count towards the VIP offer. That count is kept in the player
 * preferences, so it carries over between runs.
 */
#include "game/cards/shop/ShopGame.h"

#include "engine/PlayerPrefs.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/IHud.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/cards/shop/internal/ShopCalls.h"
#include "game/cards/vip/UIVIPOffer.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/launch/GlobalScene.h"

namespace Game {

void ShopGame::Awake()
{
    instance = *this;
}

int ShopGame::currentInterval()
{
    return Engine::PlayerPrefs::GetInt(kCurrentIntervalKey, 0);
}

void ShopGame::SetCurrentInterval(int value)
{
    Engine::PlayerPrefs::SetInt(kCurrentIntervalKey, value);
}

void ShopGame::StartGame()
{
    UILevelCompleteScreen::ShowLoading(false);
    Binder::RefreshSleevesForCount();
    if (Binder* binder = Binder::instance.Get()) binder->UpdateOwnedCards();

    IHud* hud = internal::Hud();
    if (Engine::PlayerPrefs::GetInt(UIShopScreen::kFirstTimeBinderKey) != 0) {
        if (hud != nullptr) {
            hud->ShowBinderButton(true);
            hud->ShowSettings(true);
            hud->ShowAchievementButton(true);
            hud->ShowWheelButton(true);
        }
        // The run's first play only clears its flag here, so it neither raises the count nor shows
        // an offer.
        if (!internal::UseVIPOffer() || GlobalScene::firstPlay()) {
            GlobalScene::SetFirstPlay(false);
        } else {
            // With an interval of 3 the stored count goes 0, 1, 2, 3, and the visit that makes it
            // 3 already tests for the offer below.
            if (currentInterval() < vipOfferInterval) SetCurrentInterval(currentInterval() + 1);
            // Without a video the counter stays full, and the offer comes at the next visit that has one.
            if (currentInterval() >= vipOfferInterval &&
                Drosk::Ads::AdManager::IsRewardedAvailable(Drosk::Ads::AdVariantReference(kVipPlacement), "")) {
                if (UIVIPOffer* offer = UIVIPOffer::instance.Get()) offer->Show();
                // Restarts the count whether or not an offer screen exists, so the next offer is
                // again a full interval away.
                SetCurrentInterval(0);
            }
        }
    } else {
        Engine::PlayerPrefs::SetInt(UIShopScreen::kFirstTimeBinderKey, 1);
    }

    if (hud != nullptr) {
        hud->ShowShopButton(true);
        hud->ShowMoney(true);
    }
    // Raised before the reset below, so that code run by the event can still tell which cards are
    // new.
    GameEvents::ShopShown();
    if (CardDatabase* database = CardDatabase::instance.Get()) database->ResetNewCards();
}

}  // namespace Game
