#include "app/TradePlaceholder.h"

#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace App {

void TradePlaceholder::Start()
{
    if (Game::ILoadingOverlay* overlay = Game::UpwardHook<Game::ILoadingOverlay>::Current())
        overlay->ShowLoading(false);
}

void TradePlaceholder::Collect()
{
    if (collected) return;
    collected = true;
    // In the win screen's order: the pack is paid for only now, after the trade, and then the haul is paid.
    Game::Money& money = Game::Currencies::money();
    money.Add(-Game::CardGameManager::selectedPrice());
    money.Add(Game::CardGameManager::totalPullValue());
    Game::GameEvents::LevelComplete(kTradingLevel);
    Game::FTUEManager::SetFTUEComplete(true);
    if (Game::GlobalScene* root = Game::GlobalScene::instance.Get()) root->GoToShop();
}

}  // namespace App
