#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/cards/database/CardDatabase.h"
#include "game/trade/battle/TradingGame.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/trade/battle/BattleFakes.h"

namespace GameTests {

/// A trade scene for one test on the fake clock: the card singletons with the shipped content, the selected pack,
/// fakes of the table and the screens, and, once `Start` runs, the battle. The round (the recent pack and its new
/// cards) is staged before `Start`.
class BattleWorld {
public:
    using Cards = Game::CardDatabase::Cards;

    /// Build the card singletons; the first trade is complete and "Starter" is the selected pack.
    BattleWorld();

    /// Append a card to the recent pack and return it (its instance is the one the battle trades).
    Cards AddToPack(std::string_view name, bool shiny = false, bool firstEdition = false, int valueRarity = 1);
    /// Record the card as new this round, as the pack viewer does.
    void MarkNew(const Cards& card);
    /// Set whether the first trade is complete.
    static void SetFirstTradeComplete(bool complete);

    /// Create the battle on its own object with the two fakes, and run its first frame (it starts).
    Game::TradingGame& Start();
    /// Play the hand card `card` as a dragged card's release does, through a view bound to its instance.
    void Play(const Cards& card);
    /// Run frames of game and real time for `seconds`.
    void Run(double seconds);
    /// Run until the player's turn starts (at most 10 s); return whether it did.
    bool UntilPlayerTurn();

    /// Return the value of the card as new, from the balance data: ceiling(first x base x factor x rarity x shiny x
    /// 1.25), or the gold price of a gold card.
    [[nodiscard]] double NewValue(const Cards& card) const;
    /// Return the sum of `NewValue` over the cards.
    [[nodiscard]] double NewValues(const std::vector<Cards>& cards) const;

    CardsWorld cards;
    Engine::TestEngine& engine;
    Game::CardDatabase& database;
    FakeTradeTable& table;
    FakeBattleOverlay& overlay;
    Game::TradingGame* battle = nullptr;
};

/// Return whether `list` holds this very instance.
[[nodiscard]] bool HoldsInstance(const std::vector<Game::CardDatabase::Cards>& list,
                                 const std::shared_ptr<Game::CardInstanceData>& instance);

}  // namespace GameTests
