#pragma once

#include "engine/world/Camera.h"
#include "game/cards/hooks/HookRef.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/screens/ICardFan.h"
#include "game/trade/screens/UIBattleLose.h"
#include "game/trade/screens/UIBattleScreen.h"
#include "game/trade/screens/UIBattleWin.h"

namespace App {

/// The trade scene's three screens and the camera that draws them, as `AddBattleScreens` built them.
struct BattleScreens {
    Game::UIBattleScreen& overlay;
    Game::UIBattleWin& win;
    Game::UIBattleLose& lose;
    Engine::Camera& camera;  ///< "BattleUICamera": draws the screens and nothing of the world.
};

/// Depth of the camera that draws the battle's screens: above the card camera during the battle, so the overlay
/// covers the hands, and below it once the battle is won, so the win screen's cards lie over the win screen.
inline constexpr float kBattleScreensCameraDepth = 1.0f;

/// Build the battle's screens into the trade scene being built, each on a canvas of its own drawn by one camera
/// ("BattleUICamera", at `kBattleScreensCameraDepth`, clearing depth only and drawing no world layer):
/// - the overlay (`Game::UIBattleScreen`), which becomes `battle.overlay`: the trade gauge at the top left (its
///   arrow swings left as the player gains, and the value counter beneath), at the top right the dealer's speech
///   bubble with the three displeasure stages ("emoji_hmm", "emoji_annoyed", "emoji_angry" with two messages each),
///   the four prompts of the first trade, the hint "Release to play" over the play line, the notice "No cards
///   left!" and the skip button, which calls `Game::TradingGame::instance->SkipTrade()`;
/// - over it the win screen (`Game::UIBattleWin`): the haul (or the profit line of the alternative layout), the
///   count of cards, the plain collect, the x3 collect and the timer bar (800 px, the pointer turning 20 px from
///   either end, one crossing a second) with its collect, and a clear band between them where `winFan` lays the
///   cards out;
/// - the loss screen (`Game::UIBattleLose`) with its continue button, which no trade shows.
///
/// `winFan` is the win screen's own fan (a `CardFan` of its own, not the hand's), a child of the battle's card
/// camera: the screen puts it at (0, 0.13 or 0.6, 1.48) in the camera's space. None: the win screen lays out no
/// cards. The card camera clears depth only, so once the win raises it to depth 2 its cards draw over the screens.
BattleScreens AddBattleScreens(Game::TradingGame& battle, Game::HookRef<Game::ICardFan> winFan = {});

}  // namespace App
