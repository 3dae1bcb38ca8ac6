#pragma once

namespace Game {

class CardInstanceData;
class CardMetaData;

/// The trade table's battle-card rule (`TradingGame.IsBattleCard`), as the card viewer sees it: the trade library
/// implements it and registers through `UpwardHook<IBattleCards>`. Main thread.
class IBattleCards {
public:
    /// The line logged once when the rule is asked for before a finder is set.
    static constexpr const char* kUnsetWarning = "No trade table is registered; no card counts as a battle card.";

    virtual ~IBattleCards() = default;
    /// Return whether this card of design `card` is one of the player's battle cards.
    [[nodiscard]] virtual bool IsBattleCard(const CardMetaData& card, const CardInstanceData& instance) = 0;
};

}  // namespace Game
