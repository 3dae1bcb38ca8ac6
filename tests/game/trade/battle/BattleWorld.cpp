/*
 * Assembles everything a battle test needs and drives it. The constructor builds the card data and
 * the two fakes, the test stages the pack, `Start` creates the battle, and `Play`, `Run` and
 * `UntilPlayerTurn` move it forward. `Play` and `UntilPlayerTurn` use the `battle` pointer, so
 * `Start` must come first. `NewValue` works out a card's price from the balance data,
 * independently of the battle, for tests to compare with.
 */
#include "tests/game/trade/battle/BattleWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/tutorial/FTUEManager.h"

namespace GameTests {

namespace {

// Lets the build run inside the constructor's initializer list, so the database exists before a
// reference to it is bound and before the fakes are created.
Game::CardDatabase& Built(CardsWorld& cards)
{
    cards.Build();
    return cards.Database();
}

template <class T>
T& Fake(Engine::TestEngine& engine, const char* name)
{
    return engine.CreateObject(name).AddComponent<T>();
}

}  // namespace

BattleWorld::BattleWorld()
    : engine(cards.engine),
      database(Built(cards)),
      table(Fake<FakeTradeTable>(engine, "Table")),
      overlay(Fake<FakeBattleOverlay>(engine, "Overlay"))
{
    Game::CardGameManager::selectedPacket() = cards.Pack("Starter");
    // The default is a finished first trade; a test of the tutorial sets it to false before
    // `Start`.
    SetFirstTradeComplete(true);
}

BattleWorld::Cards BattleWorld::AddToPack(std::string_view name, bool shiny, bool firstEdition, int valueRarity)
{
    // The returned card and the pack entry share one instance, so a test can later recognise the
    // card by pointer.
    Cards card{cards.Card(name), cards.Instance("Starter", shiny, firstEdition, valueRarity)};
    database.recentPack.list.push_back({std::string(name), card.cardInstanceData});
    return card;
}

void BattleWorld::MarkNew(const Cards& card)
{
    database.newCardsThisRound.list.push_back({card.cardMetaData->name, card.cardInstanceData});
}

void BattleWorld::SetFirstTradeComplete(bool complete)
{
    Game::FTUEManager::SetFTUEComplete(complete);
}

Game::TradingGame& BattleWorld::Start()
{
    // Created inactive so that the table and overlay are assigned before the battle is enabled and
    // runs its first frame.
    Engine::GameObject& object = engine.CreateObject("TradingGame", false);
    battle = &object.AddComponent<Game::TradingGame>();
    battle->table = table;
    battle->overlay = overlay;
    object.SetActive(true);
    engine.Step();
    return *battle;
}

void BattleWorld::Play(const Cards& card)
{
    Engine::GameObject& view = engine.CreateObject(card.cardMetaData->name + " view");
    // The view carries the instance, while `PlayCard` is handed just the view and the design.
    view.AddComponent<Game::Card>().instance = card.cardInstanceData;
    battle->PlayCard(view, card.cardMetaData);
}

void BattleWorld::Run(double seconds)
{
    // Rounds to the nearest frame at 60 per second: 0.4 s gives 24 frames, and 0.01 s gives 1.
    engine.StepFrames(static_cast<int>(std::lround(seconds * 60)));
}

bool BattleWorld::UntilPlayerTurn()
{
    return engine.RunUntil([this] { return battle->gameState == Game::TradingGame::GameState::PLAYER_TURN; }, 10);
}

double BattleWorld::NewValue(const Cards& card) const
{
    const Game::CardMetaData& design = *card.cardMetaData;
    // A gold card has a fixed price, so none of the multipliers or the rounding apply.
    if (design.isGold) return design.goldPrice;
    const Game::CardInstanceData& instance = *card.cardInstanceData;
    const Game::GameBalance::Data& data = *cards.Balance().activeData;
    // Tiers and rarities count from 1 and the tables from 0, so tier 1 reads entry 0. A value of 0
    // would index far out of range.
    const double base = data.packets[static_cast<std::size_t>(instance.packet->tier - 1)].baseValue;
    const double rarity = data.cards[static_cast<std::size_t>(instance.valueRarity - 1)].multiplier;
    const double shiny = instance.isShiny ? data.shiny.multiplier : 1.0;
    const double first = instance.isFirstEdition ? data.firstEdition.multiplier : 1.0;
    const double factor = Game::RemoteParameterManager::GetConfig("cardValueFactor").floatValue;
    // With a base of 10 and every other multiplier at 1, the product is 12.5 and the value 13.
    return std::ceil(first * base * factor * rarity * shiny * 1.25);
}

double BattleWorld::NewValues(const std::vector<Cards>& list) const
{
    double sum = 0;
    for (const Cards& card : list)
        sum += NewValue(card);
    return sum;
}

bool HoldsInstance(const std::vector<Game::CardDatabase::Cards>& list,
                   const std::shared_ptr<Game::CardInstanceData>& instance)
{
    // Compares pointers, so another instance with equal fields does not match.
    return std::any_of(list.begin(), list.end(), [&](const auto& card) { return card.cardInstanceData == instance; });
}

}  // namespace GameTests
