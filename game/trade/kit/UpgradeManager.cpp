/*
 * Refreshes the listed upgrades together and, in ProcessRVLogic, chooses which button gets the
 * video offer. That pass settles the heats first, then the bubble counts, and ranks last, because
 * the ranking reads the new heats. Offers live in the buttons, so a later UIUpgrade::Refresh can
 * change the choice made here.
 */
#include "game/trade/kit/UpgradeManager.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/kit/UIUpgrade.h"
#include "game/trade/kit/Upgrade.h"

namespace Game {

void UpgradeManager::Awake()
{
    instance = *this;
}

void UpgradeManager::Refresh()
{
    for (const Engine::Ref<Upgrade>& upgrade : upgrades) {
        if (Upgrade* alive = upgrade.Get()) alive->Refresh();
    }
}

void UpgradeManager::AutoFill()
{
    upgrades.clear();
    for (Upgrade* upgrade : gameObject().GetComponentsInChildren<Upgrade>(true))
        upgrades.emplace_back(*upgrade);
}

void UpgradeManager::ProcessRVLogic()
{
    // A separate list of the upgrades still alive, so the sort below leaves the order of
    // `upgrades` alone.
    std::vector<Upgrade*> live;
    for (const Engine::Ref<Upgrade>& upgrade : upgrades) {
        if (Upgrade* alive = upgrade.Get()) live.push_back(alive);
    }
    for (Upgrade* upgrade : live) {
        if (UIUpgrade* button = upgrade->uiElement.Get()) button->CancelOfferRV();
        // A non-negative heat restarts each pass and ends at 0 or 1. A negative one climbs by one
        // per unaffordable pass, so -2 becomes -1 and stays out of the offer.
        if (upgrade->rewardedVideoHeat >= 0) upgrade->rewardedVideoHeat = 0;
        if (Currencies::money().CanAfford(upgrade->GetCost())) {
            upgrade->rewardedVideoHeat = 0;
        } else if (upgrade->rewardedVideoHeat < INT_MAX) {
            ++upgrade->rewardedVideoHeat;
        }
    }
    for (Upgrade* upgrade : live) {
        const std::string key = UIUpgrade::BubbleKey(upgrade->id);
        if (Currencies::money().CanAfford(upgrade->GetCost())) {
            Engine::PlayerPrefs::SetInt(key, Engine::PlayerPrefs::GetInt(key, 0) + 1);
        } else {
            Engine::PlayerPrefs::SetInt(key, 0);
        }
    }
    std::stable_sort(live.begin(), live.end(),
                     [](const Upgrade* a, const Upgrade* b) { return a->rewardedVideoHeat > b->rewardedVideoHeat; });
    // The list is sorted downwards, so the first match has the highest heat; none matches when
    // every heat is negative.
    const auto offered =
        std::find_if(live.begin(), live.end(), [](const Upgrade* upgrade) { return upgrade->rewardedVideoHeat >= 0; });
    if (offered == live.end()) return;
    if (UIUpgrade* button = (*offered)->uiElement.Get()) button->OfferRV();
}

}  // namespace Game
