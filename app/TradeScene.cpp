#include "app/BattleScreensUi.h"
#include "app/Scenes.h"
#include "app/TradeTable.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/trade/battle/TradingGame.h"

namespace App {

void BuildTradeScene()
{
    // The battle is wired before it wakes: a scene builds inside a frame, where a behaviour wakes as it is added.
    Engine::GameObject& object = Engine::CreateObject("TradingGame", false);
    auto& battle = object.AddComponent<Game::TradingGame>();
    const TradeTableParts table = AddTradeTable(battle);
    AddBattleScreens(battle, table.winFan);
    object.SetActive(true);
}

}  // namespace App
