#pragma once

#include <vector>

#include "game/cards/database/CardDatabase.h"

namespace Game {

class CardInstanceData;
class CardMetaData;

/// The player's battle cards: the strongest entries of the battle-card record (`CardDatabase.savedBattleCards`).
/// The trade table takes them as the hand when there is no recent pack, and the card viewer marks a revealed card
/// that is one of them (`TradingGame.IsBattleCard` forwards here). Main thread.
class BattleCards {
public:
    BattleCards() = delete;

    /// How many of the strongest entries count.
    static constexpr int kCount = 5;

    /// Return the `count` entries of the battle-card record of highest power, strongest first; entries of equal
    /// power keep their recorded order. Empty without a `CardDatabase`.
    [[nodiscard]] static std::vector<CardDatabase::SavedCard> Strongest(int count = kCount);
    /// Return whether one of the five strongest entries has the card's name, first-edition flag, shiny flag and
    /// power.
    [[nodiscard]] static bool IsBattleCard(const CardMetaData& card, const CardInstanceData& instance);
};

}  // namespace Game
