#pragma once

#include "engine/world/Camera.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/table/CardFan.h"
#include "game/trade/table/TradeTable.h"

namespace App {

/// What `AddTradeTable` built that the trade scene's builder wires further.
struct TradeTableParts {
    Game::TradeTable& table;     ///< The battle's table view ("TradeTable").
    Game::CardFan& hand;         ///< The player's hand ("CardFan").
    Game::CardFan& winFan;       ///< The win screen's own fan ("WinCardFan"), a child of the card camera.
    Engine::Camera& camera;      ///< "Main Camera", over the player's side of the table.
    Engine::Camera& cardCamera;  ///< "CardCamera": draws the cards over the table.
};

// The trade table's world
// =======================
//
// A wooden table with a green cloth seen from the player's chair. From the bottom of the screen up: the player's
// hand face up in a row ("CardFan", hovering over the near edge, its views "HandCard(Clone)"), the player's three
// buttons ACCEPT, REQUEST and CLEAR (tagged "TradeButton"), the play area where dropped cards land, the dealer's six
// drop points over its half ("DropPoint0".."DropPoint5", its cards "TableCard(Clone)" under "EnemyCardParent"), the
// dealer's three buttons, its face-down hand ("CardBackFan") and the dealer itself ("DeskCharacter"). Each side has a
// hand model ("PlayerHand", "EnemyHand") that glides between its rest pose and the pose over each of its buttons
// and slams. A dragged card follows the pointer over the invisible "CardClicker" surface at the hand's height; past
// the play line it falls onto the cloth.

/// Build the trade table into the trade scene being built, for `battle`: the cameras, the table, both hands, the
/// buttons bound to the battle's Accept, Request and Clear, the hand models with their poses and animators, the
/// dealer's figure, the zoom pose with its underlay, `TradeInputManager` and the scene's floating effects. The
/// battle's `table` is set to the table view.
TradeTableParts AddTradeTable(Game::TradingGame& battle);

}  // namespace App
