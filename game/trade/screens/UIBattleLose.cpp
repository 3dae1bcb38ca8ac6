/*
 * Publishes the loss screen and chains the shop's loading to the end of a mini-game reload.
 */
#include "game/trade/screens/UIBattleLose.h"

#include <string>

#include "game/foundation/minigames/MiniGameManager.h"

namespace Game {

void UIBattleLose::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

void UIBattleLose::OnClickContinue()
{
    MiniGameManager* games = MiniGameManager::instance.Get();
    if (games == nullptr) return;
    games->ReloadGames([] {
        // The manager is looked up again, since the one that began the reload may be gone by now.
        if (MiniGameManager* loaded = MiniGameManager::instance.Get()) loaded->LoadMiniGame(std::string(kShopGame));
    });
}

}  // namespace Game
