#pragma once

#include "game/trade/battle/TradingGame.h"
#include "game/trade/screens/UIBattleLose.h"
#include "game/trade/screens/UIBattleScreen.h"
#include "game/trade/screens/UIBattleWin.h"

namespace App {

/// The trade scene's three screens, as `AddBattleScreens` built them.
struct BattleScreens {
    Game::UIBattleScreen& overlay;
    Game::UIBattleWin& win;
    Game::UIBattleLose& lose;
};

/// Build the battle's screens into the trade scene being built, each on a canvas of its own:
/// - the overlay (`Game::UIBattleScreen`), which becomes `battle.overlay`: the trade gauge at the top left (its
///   arrow swings left as the player gains, and the value counter beneath), at the top right the dealer's speech bubble
///   with the three displeasure stages ("emoji_hmm", "emoji_annoyed", "emoji_angry" with two messages each), the four
///   prompts of the first trade, the hint "Release to play" over the play line, the notice "No cards left!" and the
///   skip button, which calls `battle.SkipTrade`;
/// - over it the win screen (`Game::UIBattleWin`): the haul (or the profit line of the alternative layout), the
///   count of cards, the plain collect, the x3 collect and the timer bar (800 px, the pointer turning 20 px from
///   either end, one crossing a second) with its collect. The card fan between them is the caller's: set
///   `win.newCardsFan` to the scene's fan, a child of the card camera, since the screen places it there;
/// - the loss screen (`Game::UIBattleLose`) with its continue button, which no trade shows.
BattleScreens AddBattleScreens(Game::TradingGame& battle);

}  // namespace App
