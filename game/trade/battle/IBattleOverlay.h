#pragma once

#include <vector>

#include "game/cards/database/CardDatabase.h"

namespace Game {

/// The battle's screens, as the rules drive them (`TradingGame`): the overlay during the battle (`UIBattleScreen`:
/// the trade gauge, the first-trade prompts, the opponent's displeasure, the no-cards-left notice, the play-card
/// hint, its panel) and the win screen (`UIBattleWin.Show`). The scene's battle overlay implements it. Every call
/// returns at once. Main thread.
class IBattleOverlay {
public:
    virtual ~IBattleOverlay() = default;

    // ---- First-trade prompts ------------------------------------------------------------------------------------

    /// Hide the four prompts, then show (true) or leave hidden the intro prompt (`ShowIntroFTUE`).
    virtual void ShowIntroFTUE(bool on) = 0;
    /// Hide the four prompts, then show (true) or leave hidden "Drag a card onto the table" (`ShowAddCardFTUE`).
    virtual void ShowAddCardFTUE(bool on) = 0;
    /// Hide the four prompts, then show (true) or leave hidden "Tap REQUEST to ask for more".
    virtual void ShowRequestCardFTUE(bool on) = 0;
    /// Hide the four prompts, then show (true) or leave hidden "Good deal! Tap ACCEPT".
    virtual void ShowAcceptOfferFTUE(bool on) = 0;

    // ---- Gauge and opponent -------------------------------------------------------------------------------------

    /// Animate the gauge to `tradeScoreIndex` (E / (E + P); not finite when both offers are worth nothing) and the
    /// value counter to `valueDifference` (E - P, what the player gains).
    virtual void UpdateTradeGauge(float tradeScoreIndex, float valueDifference) = 0;
    /// Animate the gauge back to its middle and the value counter to 0.
    virtual void ResetTradeGauge() = 0;
    /// Raise the opponent's displeasure one stage: the next stage's emoji and a random message of it, with its
    /// haptic. Return true exactly when this raise reached the last stage for the first time in the battle (with no
    /// stages configured: the first raise); the rules then end the trade as a skip 2.5 s later.
    [[nodiscard]] virtual bool IncreaseDispleasure() = 0;
    /// Calm the opponent: the displeasure counter goes back to 0 (a card played by the player).
    virtual void ResetDispleasure() = 0;
    /// Show (true) or hide the notice that the opponent has no cards left (`noCardsLeftUI`).
    virtual void ShowNoCardsLeft(bool on) = 0;
    /// Show (true) or hide the hint that a released card will be played (`playCard`); the dragged card calls it.
    virtual void ShowPlayCard(bool on) = 0;
    /// Show (true) or hide the overlay's panel (hidden while a card is zoomed).
    virtual void ShowPanel(bool on) = 0;

    // ---- The end ------------------------------------------------------------------------------------------------

    /// Show the win screen with the final haul `amount` and the card list (`UIBattleWin.Show`): with
    /// `showAllCards` every entry of `newCards`, else the first entry of each design. Ignored while it is shown.
    virtual void ShowWin(double amount, const std::vector<CardDatabase::SavedCard>& newCards, bool showAllCards) = 0;
};

}  // namespace Game
