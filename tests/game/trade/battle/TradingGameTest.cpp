/*
 * Plays whole trading battles inside a BattleWorld and checks the hands, the haul, the timing and
 * the calls that reach the table and the overlay. A test fills the pack, sets marks, switches and
 * preferences, and then calls Start, because the battle takes these in as it begins. From there it
 * plays cards or presses the player's buttons, and moves engine time on with Run, RunUntil or
 * UntilPlayerTurn so that the opponent can react. The battle object stays readable after its win,
 * which lets the tests compare the final cards with the recorded win screen. Later groups cover
 * competing endings, hands that cannot trade, the scripted first trade and the opponent switches.
 */
#include "game/trade/battle/TradingGame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/hooks/IBattleCards.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/game/trade/battle/BattleWorld.h"

namespace {

using Engine::LogType;
using Game::TradingGame;
using GameTests::BattleWorld;
using GameTests::HoldsInstance;
using Cards = Game::CardDatabase::Cards;
using Stage = Game::FTUEManager::FTUEStage;
using State = TradingGame::TradeState;

// Keeps the order of the cards, so a caller can check the sorting of a hand as well as its
// cheapest and dearest value.
std::vector<double> Values(const std::vector<Cards>& cards)
{
    std::vector<double> values;
    for (const Cards& card : cards)
        values.push_back(card.cardInstanceData->GetValue(*card.cardMetaData, false));
    return values;
}

double ValueOf(const Cards& card)
{
    return card.cardInstanceData->GetValue(*card.cardMetaData, false);
}

// ---- A battle after the first trade -----------------------------------------------------------------------------

// A round of three cards: the first new this round (kept out of the trade), two to trade with.
class BattleTest : public testing::Test {
protected:
    // Members are initialised in the order of their declaration, and the three cards are made
    // through the world, so the world has to stay first.
    BattleWorld world;
    Cards kept = world.AddToPack("Embercub");
    Cards given = world.AddToPack("Ripplet");
    Cards other = world.AddToPack("Blazefang");

    // The mark has to be set before a test calls Start, since the battle splits the pack into kept
    // and traded cards there.
    void SetUp() override { world.MarkNew(kept); }

    // Start; the opponent makes its first offer at once and the player's turn follows. An opponent of generosity 1
    // never asks for more on its own.
    TradingGame& StartGenerous()
    {
        TradingGame& battle = world.Start();
        // Set after Start, so the first offer is already out, but before the opponent judges the
        // table. The index reaches 1 at most, when only the opponent offers, and asking needs an
        // index above the generosity.
        battle.enemyGenerosity = 1.0f;
        // An EXPECT, because the ASSERT macros return without a value and so compile only in
        // functions that return void, such as WinByAccepts below.
        EXPECT_TRUE(world.UntilPlayerTurn());
        return battle;
    }

    // Play `given`; the opponent accepts the table, then the player accepts: the battle is won by both accepts.
    void WinByAccepts(TradingGame& battle)
    {
        world.Play(given);
        ASSERT_TRUE(world.engine.RunUntil([&] { return battle.enemyTradeState == State::ACCEPTED; }, 5));
        // The opponent's accept does not hand over the turn in the same moment. Waiting here makes
        // sure that the player's accept falls in the player's own turn and is not refused.
        ASSERT_TRUE(world.UntilPlayerTurn());
        battle.PlayerAcceptTrade();
        ASSERT_TRUE(world.engine.RunUntil([&] { return !TradingGame::isActive(); }, 5));
    }
};

TEST_F(BattleTest, TheHandIsThePackLessTheKeptCardsByValue)
{
    TradingGame& battle = world.Start();
    EXPECT_TRUE(TradingGame::isActive());
    // Three cards in the pack less the one marked new leave two to trade.
    EXPECT_EQ(battle.totalCardCount, 2);
    ASSERT_EQ(world.table.hands.size(), 1u);
    // The hand is dealt in ascending order of value; the first-trade tests rely on this when they
    // take the last card as the dearest.
    std::vector<double> values = Values(world.table.hands[0]);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FALSE(HoldsInstance(world.table.hands[0], kept.cardInstanceData));
    ASSERT_EQ(battle.unusedCards.size(), 1u);
    EXPECT_EQ(battle.unusedCards[0].cardInstanceData, kept.cardInstanceData);
    // The kept card is paid into the haul before any trade takes place. The final count adds it a
    // second time.
    EXPECT_EQ(battle.haul, ValueOf(kept));
    // Both lists are summed because Start has already moved one of the opponent's two cards onto
    // the table.
    EXPECT_EQ(battle.enemyCards.size() + battle.enemyOfferedCards.size(), 2u);  // the opponent holds as many
    EXPECT_EQ(world.table.calls.front(), "Depth(0.500000)");
}

TEST_F(BattleTest, TheOpponentOffersAtOnceAndThePlayerMovesAQuarterSecondLater)
{
    TradingGame& battle = world.Start();
    ASSERT_EQ(world.table.spawned.size(), 1u);
    EXPECT_EQ(battle.enemyOfferedCards.size(), 1u);
    EXPECT_EQ(world.table.backs, 1);
    EXPECT_FALSE(world.table.draggable);
    ASSERT_EQ(world.overlay.gauge.size(), 1u);
    EXPECT_EQ(world.overlay.gauge[0].first, 1.0f);  // only the opponent offers
    EXPECT_EQ(battle.gameState, TradingGame::GameState::ENEMY_TURN);
    // The two steps enclose the quarter second: at 0.2 s the turn is still the opponent's, at 0.3
    // s it has passed to the player.
    world.Run(0.2);
    EXPECT_EQ(battle.gameState, TradingGame::GameState::ENEMY_TURN);
    world.Run(0.1);
    EXPECT_EQ(battle.gameState, TradingGame::GameState::PLAYER_TURN);
    EXPECT_TRUE(world.table.draggable);
}

TEST_F(BattleTest, HaulOnAcceptTradesTheOffersAndCountsKeptCardsTwice)
{
    TradingGame& battle = StartGenerous();
    // Taken before the win, while the card still lies among the opponent's offers, so that it can
    // be looked for in the player's final cards.
    const Cards received = battle.enemyOfferedCards.at(0);
    WinByAccepts(battle);

    ASSERT_EQ(world.overlay.wins.size(), 1u);
    EXPECT_FALSE(HoldsInstance(battle.playerCards, given.cardInstanceData));
    EXPECT_TRUE(HoldsInstance(battle.playerCards, other.cardInstanceData));
    EXPECT_TRUE(HoldsInstance(battle.playerCards, received.cardInstanceData));
    EXPECT_TRUE(HoldsInstance(battle.playerCards, kept.cardInstanceData));
    EXPECT_EQ(battle.playerCards.size(), 3u);
    // The kept card counts once as the starting haul and once among the final cards. The given
    // card is absent and the received one stands in its place. The comparison is exact and
    // floating-point sums can depend on their order, so the order of the terms is worth keeping.
    const double haul = world.NewValue(kept) + world.NewValues({other, received, kept});
    EXPECT_EQ(world.overlay.wins[0].amount, haul);
    EXPECT_FALSE(world.overlay.wins[0].showAllCards);

    // The received card joins the collection and this round's new cards, which the win screen shows.
    const auto& saved = world.database.savedCards.list;
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                            [&](const auto& entry) { return entry.instance == received.cardInstanceData; }));
    const auto& shown = world.overlay.wins[0].cards;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [&](const auto& entry) { return entry.instance == received.cardInstanceData; }));
    // The received card's name must also reach the stored list of new cards, not just the win
    // screen.
    EXPECT_NE(Engine::PlayerPrefs::GetString("NewCards").find(received.cardMetaData->name), std::string::npos);
    EXPECT_EQ(world.table.LiveViews(), 0);
    EXPECT_EQ(world.table.Count("ClearHands"), 1);
    EXPECT_EQ(world.table.calls.back(), "ClearHands");
}

TEST_F(BattleTest, HaulOnSkipExchangesNothing)
{
    TradingGame& battle = StartGenerous();
    const Cards offered = battle.enemyOfferedCards.at(0);
    world.Play(given);
    // The skip is tried at its hardest point: the opponent has already accepted the table, and
    // still no card may change hands.
    ASSERT_TRUE(world.engine.RunUntil([&] { return battle.enemyTradeState == State::ACCEPTED; }, 5));
    ASSERT_TRUE(world.UntilPlayerTurn());
    battle.SkipTrade();

    ASSERT_EQ(world.overlay.wins.size(), 1u);
    EXPECT_FALSE(TradingGame::isActive());
    EXPECT_TRUE(HoldsInstance(battle.playerCards, given.cardInstanceData));
    EXPECT_TRUE(HoldsInstance(battle.playerCards, other.cardInstanceData));
    EXPECT_TRUE(HoldsInstance(battle.playerCards, kept.cardInstanceData));
    EXPECT_FALSE(HoldsInstance(battle.playerCards, offered.cardInstanceData));
    // Each offer returns to its owner: the given card to the player above, the offered one to the
    // opponent here.
    EXPECT_TRUE(HoldsInstance(battle.enemyCards, offered.cardInstanceData));
    // The same sum as after an accept, with the given card in the place of a received one. The
    // kept card still counts twice.
    EXPECT_EQ(world.overlay.wins[0].amount, world.NewValue(kept) + world.NewValues({given, other, kept}));
    world.engine.Step();  // views go at the end of the frame
    EXPECT_EQ(world.table.LiveViews(), 0);
}

TEST_F(BattleTest, TheAlternativeEndScreenListsEveryFinalCard)
{
    world.cards.SetSwitch("useAlternativeEndScreen", true);
    TradingGame& battle = StartGenerous();
    battle.SkipTrade();
    ASSERT_EQ(world.overlay.wins.size(), 1u);
    EXPECT_TRUE(world.overlay.wins[0].showAllCards);
    std::vector<std::string> names;
    for (const auto& entry : world.overlay.wins[0].cards)
        names.push_back(entry.cardName);
    // The expected names come from the battle's own final cards, so the screen must match them in
    // order and not just in content. The total of 3 is the two untraded cards plus the kept one.
    std::vector<std::string> expected;
    for (const Cards& card : battle.playerCards)
        expected.push_back(card.cardMetaData->name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(BattleTest, ClearTakesBothOffersBackAndTheOpponentOffersAnew)
{
    // The simple opponent answers an empty table with a new offer. The harder one can react with
    // displeasure there, which would not lead to the second spawned card awaited below.
    world.cards.SetSwitch("useHarderAI", false);
    TradingGame& battle = StartGenerous();
    world.Play(given);
    ASSERT_TRUE(world.engine.RunUntil([&] { return battle.enemyTradeState == State::ACCEPTED; }, 5));
    ASSERT_TRUE(world.UntilPlayerTurn());
    // The hands dealt so far are recorded, so that the clear can be seen to deal exactly one more,
    // with the given card back in it.
    const std::size_t handsBefore = world.table.hands.size();
    battle.PlayerClearCards();
    EXPECT_EQ(battle.gameState, TradingGame::GameState::ENEMY_TURN);
    // The spawned list keeps cards that have since left the table, so the second offer makes it 2
    // while only one view is still alive.
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.table.spawned.size() == 2; }, 5));
    EXPECT_EQ(world.table.hands.size(), handsBefore + 1);
    EXPECT_TRUE(HoldsInstance(world.table.hands.back(), given.cardInstanceData));
    EXPECT_TRUE(battle.playerOfferedCards.empty());
    EXPECT_EQ(battle.enemyOfferedCards.size(), 1u);
    EXPECT_EQ(world.table.LiveViews(), 1);  // the first view went with the clear
    // The gauge reset comes before the new offer's update, which stays.
    EXPECT_TRUE(world.overlay.Saw("ResetGauge"));
    EXPECT_EQ(world.overlay.gauge.back().first, 1.0f);
    EXPECT_TRUE(TradingGame::isActive());
}

TEST_F(BattleTest, AZoomedCardHidesTheTableAndThePanel)
{
    world.Start();
    // The zoom events reach the battle through static accessors, with no reference to it, so it
    // must already be running when they are raised. Null arguments are enough for this reaction.
    Game::ZoomCard::onZoomCard().Raise(nullptr, nullptr);
    EXPECT_EQ(world.table.calls.back(), "Zoom(true)");
    EXPECT_EQ(world.overlay.calls.back(), "Panel(false)");
    Game::ZoomCard::onUnzoomCard().Raise();
    EXPECT_EQ(world.table.calls.back(), "Zoom(false)");
    EXPECT_EQ(world.overlay.calls.back(), "Panel(true)");
}

TEST_F(BattleTest, APlayedCardOutsideTheHandOrTheTurnIsRefused)
{
    TradingGame& battle = world.Start();
    world.Play(given);  // the opponent's turn: its first offer is still on its way
    EXPECT_TRUE(world.engine.Log().Contains(LogType::Warning,
                                            "TradingGame: Ripplet was played outside the player's turn; refused."));
    ASSERT_TRUE(world.UntilPlayerTurn());
    // Played within the player's turn, so the turn check passes and the refusal must come from the
    // search of the hand.
    world.Play(kept);  // kept out of the trade, so not in the hand
    EXPECT_TRUE(
        world.engine.Log().Contains(LogType::Warning, "TradingGame: Embercub is not in the player's hand; refused."));
    EXPECT_TRUE(battle.playerOfferedCards.empty());
    EXPECT_EQ(battle.gameState, TradingGame::GameState::PLAYER_TURN);
}

TEST_F(BattleTest, TheOpponentRestsItsHandAfterThePlayersTurnStarts)
{
    world.Start();
    ASSERT_TRUE(world.UntilPlayerTurn());
    // Zero at the start of the turn and one after 0.25 s shows that the gesture is delayed and
    // does not come with the turn itself.
    EXPECT_EQ(world.table.Count("Glide(ENEMY,REST)"), 0);
    world.Run(0.25);
    EXPECT_EQ(world.table.Count("Glide(ENEMY,REST)"), 1);
    EXPECT_EQ(world.table.Count("Trigger(PLAYER,Reset)"), 1);
}

// ---- Races: one battle has one win ------------------------------------------------------------------------------

TEST_F(BattleTest, ASkipDuringAPendingReactionWinsOnceAndNothingFollows)
{
    TradingGame& battle = StartGenerous();
    world.Play(given);  // the opponent decides 0.2 s later
    // No time passes between the played card and the skip, so the opponent's decision is still
    // pending when the battle ends.
    battle.SkipTrade();
    // Counts are taken right after the skip. Five seconds go well past the 0.2 s decision, so a
    // reaction that outlived the battle would add a table call, a spawned card or a changed hand.
    const std::size_t tableCalls = world.table.calls.size();
    const std::size_t cards = battle.playerCards.size();
    world.Run(5);
    EXPECT_EQ(world.overlay.wins.size(), 1u);
    EXPECT_EQ(world.table.calls.size(), tableCalls);
    EXPECT_EQ(world.table.spawned.size(), 1u);
    EXPECT_EQ(world.table.LiveViews(), 0);
    EXPECT_EQ(battle.playerCards.size(), cards);
}

TEST_F(BattleTest, ASkipAfterAnAcceptWinIsRefused)
{
    TradingGame& battle = StartGenerous();
    WinByAccepts(battle);
    // A copy of the final cards, compared one by one below: a second ending that swapped cards
    // without changing their number would still be noticed.
    const std::vector<Cards> final = battle.playerCards;
    world.Run(2.5);
    // Each of the player's moves and the opponent's clear is tried on the finished battle. None
    // may add a win, alter the cards or bring back a view.
    battle.SkipTrade();
    battle.PlayerAcceptTrade();
    battle.PlayerRequestMore();
    battle.PlayerClearCards();
    battle.EnemyClearCards();
    world.Run(5);
    EXPECT_EQ(world.overlay.wins.size(), 1u);
    ASSERT_EQ(battle.playerCards.size(), final.size());
    for (std::size_t i = 0; i < final.size(); ++i)
        EXPECT_EQ(battle.playerCards[i].cardInstanceData, final[i].cardInstanceData);
    EXPECT_EQ(world.table.LiveViews(), 0);
}

TEST_F(BattleTest, ADispleasureSkipAgainstAnAcceptWinsOnce)
{
    // With one stage, a single displeasure is enough to bring on the skip. The generosity of 1
    // does not prevent it, because after a request the harder opponent goes by its limit of 0.8,
    // and the index is 1.
    world.overlay.stages = 1;
    TradingGame& battle = StartGenerous();  // the harder opponent, shipped; only its own card is on the table
    battle.PlayerRequestMore();             // index 1: it asks back displeased and the skip is due 2.5 s later
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.overlay.Saw("Displeasure"); }, 2));
    ASSERT_TRUE(world.UntilPlayerTurn());
    battle.PlayerAcceptTrade();  // its accept would land after the skip
    // Six seconds cover both the due skip and the accept that would follow it, so whichever comes
    // second has had its chance to win again.
    world.Run(6);
    EXPECT_EQ(world.overlay.wins.size(), 1u);
    EXPECT_EQ(world.table.spawned.size(), 1u);
    EXPECT_EQ(world.table.LiveViews(), 0);
    EXPECT_EQ(world.table.Count("ClearHands"), 1);
    EXPECT_FALSE(HoldsInstance(battle.playerCards, world.table.spawned[0].card.cardInstanceData));  // a skip
}

TEST_F(BattleTest, TheFirstOfferLandsOnPointOneAndTheLastPointWrapsToZero)
{
    world.cards.SetSwitch("useHarderAI", false);
    // A fourth card in the pack gives the player three to trade and the opponent as many, enough
    // for the first offer and two requested ones.
    world.AddToPack("Wavecrest");
    world.table.dropPoints = 3;
    TradingGame& battle = StartGenerous();
    for (int request = 0; request < 2; ++request) {
        battle.PlayerRequestMore();
        // The wait for the opponent's turn comes first; otherwise the wait for the player's turn
        // could be met by the turn in which the request was made.
        ASSERT_TRUE(world.engine.RunUntil([&] { return battle.gameState == TradingGame::GameState::ENEMY_TURN; }, 1));
        ASSERT_TRUE(world.UntilPlayerTurn());
    }
    std::vector<int> points;
    for (const auto& card : world.table.spawned)
        points.push_back(card.dropPoint);
    // The offers, counted from one, land on their number modulo the three points: 1, 2, then 3 % 3
    // = 0.
    EXPECT_EQ(points, (std::vector<int>{1, 2, 0}));
}

// ---- Hands that cannot trade ------------------------------------------------------------------------------------

TEST(Battle, APackOfOnlyKeptCardsWinsAtOnceAndPaysThem)
{
    BattleWorld world;
    const Cards kept = world.AddToPack("Embercub");
    world.MarkNew(kept);
    world.Start();
    // With no card left to trade the battle ends within Start, before any engine time has passed.
    EXPECT_FALSE(TradingGame::isActive());
    ASSERT_EQ(world.overlay.wins.size(), 1u);
    // Twice the value: once as the starting haul and once among the final cards, the same count as
    // in a normal win.
    EXPECT_EQ(world.overlay.wins[0].amount, 2 * world.NewValue(kept));
    EXPECT_TRUE(world.table.spawned.empty());
    world.Run(5);
    EXPECT_EQ(world.overlay.wins.size(), 1u);
}

TEST(Battle, AnOpponentWithoutCardsEndsTheTradeAsASkip)
{
    BattleWorld world;
    const Cards card = world.AddToPack("Ripplet");
    Game::CardGameManager::selectedPacket() = nullptr;  // the opponent's roll fails
    world.Start();
    EXPECT_FALSE(TradingGame::isActive());
    ASSERT_EQ(world.overlay.wins.size(), 1u);
    // Counted once, because this card was not marked new and so was not kept out of the trade.
    EXPECT_EQ(world.overlay.wins[0].amount, world.NewValue(card));
}

TEST(Battle, AnEmptyRecentPackTradesTheStrongestBattleCards)
{
    BattleWorld world;
    // A reference to the stored list itself, so the entries added below are what the battle finds
    // when the recent pack is empty.
    auto& record = world.database.savedBattleCards.list;
    const std::vector<std::pair<const char*, int>> powers = {{"Embercub", 3},  {"Ripplet", 9},  {"Blazefang", 5},
                                                             {"Wavecrest", 7}, {"Tidalord", 1}, {"Infernox", 8}};
    for (const auto& [name, power] : powers)
        record.push_back({name, world.cards.Instance("Starter", false, false, 1, power)});
    TradingGame& battle = world.Start();
    std::vector<std::string> names;
    for (const Cards& card : world.table.hands.at(0))
        names.push_back(card.cardMetaData->name);
    // The hand is ordered by value, not by power, so the names are sorted to compare content
    // alone. Of the six powers, the five highest (9, 8, 7, 5, 3) are dealt and Tidalord with 1 is
    // left out.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Blazefang", "Embercub", "Infernox", "Ripplet", "Wavecrest"}));
    EXPECT_EQ(battle.totalCardCount, 5);
    for (const Cards& card : battle.playerCards)  // copies: the record is not traded away
        EXPECT_FALSE(std::any_of(record.begin(), record.end(),
                                 [&](const auto& entry) { return entry.instance == card.cardInstanceData; }));
}

TEST(Battle, CardSetModeKeepsTheVeryNeededCopyOut)
{
    BattleWorld world;
    world.cards.SetSwitch("uselevelProgressionMode", true);
    const Cards unneeded = world.AddToPack("Embercub");
    const Cards needed = world.AddToPack("Embercub");
    const Cards third = world.AddToPack("Ripplet");
    // Both Embercubs share a name, so the mark on the instance is what tells them apart. The
    // battle must hold back this very copy and not just any Embercub.
    needed.cardInstanceData->neededForSet = true;
    TradingGame& battle = world.Start();
    EXPECT_TRUE(HoldsInstance(battle.playerCards, unneeded.cardInstanceData) ||
                HoldsInstance(battle.enemyOfferedCards, unneeded.cardInstanceData));
    EXPECT_FALSE(HoldsInstance(battle.playerCards, needed.cardInstanceData));
    ASSERT_EQ(battle.unusedCards.size(), 1u);
    EXPECT_EQ(battle.unusedCards[0].cardInstanceData, needed.cardInstanceData);
    const std::vector<std::string> lines = world.engine.Log().Messages(LogType::Log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), TradingGame::kRemovedCardLog), 1);
    ASSERT_TRUE(world.UntilPlayerTurn());
    battle.SkipTrade();
    // Counts by instance rather than by name, so a copy that was returned twice or lost shows up
    // even though another Embercub is present.
    const auto count = [&](const Cards& card) {
        return std::count_if(battle.playerCards.begin(), battle.playerCards.end(),
                             [&](const Cards& held) { return held.cardInstanceData == card.cardInstanceData; });
    };
    EXPECT_EQ(count(needed), 1);
    EXPECT_EQ(count(unneeded), 1);
    EXPECT_EQ(count(third), 1);
    ASSERT_EQ(world.overlay.wins.size(), 1u);
    // In this mode the held-back card is counted once, unlike a card kept as new, which counts
    // twice.
    EXPECT_EQ(world.overlay.wins[0].amount, world.NewValues({unneeded, needed, third}));
}

// ---- The first trade --------------------------------------------------------------------------------------------

class FirstTradeTest : public testing::Test {
protected:
    BattleWorld world;

    // Runs after the world has been constructed, so these values are the ones in force at Start.
    // Both are static state, so they are set again for each test.
    void SetUp() override
    {
        BattleWorld::SetFirstTradeComplete(false);
        Game::FTUEManager::stage() = Stage::INTRO;
    }

    // Play the script as a player follows its prompts until the win, at most `moves` moves.
    void FollowTheScript(TradingGame& battle, int moves = 8)
    {
        // The limit on moves keeps a script that stops advancing from looping without end; the
        // final wait then fails the test instead.
        for (int move = 0; move < moves && TradingGame::isActive(); ++move) {
            // The wait also ends on a win, since the battle can finish during the opponent's
            // reaction and the player's turn would then not come again. The check after it stops a
            // move on a finished battle.
            ASSERT_TRUE(world.engine.RunUntil(
                [&] { return !TradingGame::isActive() || battle.gameState == TradingGame::GameState::PLAYER_TURN; },
                10));
            if (!TradingGame::isActive()) break;
            switch (Game::FTUEManager::stage()) {
                case Stage::ADD_CARD:
                    world.Play(battle.playerCards.at(0));
                    break;
                case Stage::REQUEST_CARD:
                    battle.PlayerRequestMore();
                    break;
                default:
                    battle.PlayerAcceptTrade();
                    break;
            }
            // A little time lets the move take effect before the next round looks at the turn and
            // the stage.
            world.Run(0.05);
        }
        ASSERT_TRUE(world.engine.RunUntil([] { return !TradingGame::isActive(); }, 10));
    }
};

TEST_F(FirstTradeTest, TheScriptRunsCheapestThenDearestToTheAccept)
{
    Game::CardGameManager::selectedPacket() = world.cards.Pack("Sapphire");  // opponent cards of every rarity
    world.AddToPack("Embercub");
    world.AddToPack("Ripplet", false, false, 2);
    world.AddToPack("Blazefang");
    TradingGame& battle = world.Start();

    // The intro: no turn yet, nothing can be played or pressed.
    EXPECT_EQ(Game::FTUEManager::stage(), Stage::ADD_CARD);
    EXPECT_EQ(world.overlay.calls.front(), "Intro(true)");
    EXPECT_FALSE(world.table.draggable);
    EXPECT_EQ(battle.gameState, TradingGame::GameState::ENEMY_TURN);
    EXPECT_TRUE(world.table.spawned.empty());
    // The stage already asks for a card, but the turn is still the opponent's, so the play is
    // refused.
    world.Play(battle.playerCards.at(0));
    EXPECT_TRUE(battle.playerOfferedCards.empty());
    // The prompt and the turn come together about 3 s in: nothing at 2.9 s, both at 3.1 s.
    world.Run(2.9);
    EXPECT_FALSE(world.overlay.Saw("AddCard(true)"));
    world.Run(0.2);
    EXPECT_EQ(world.overlay.calls.back(), "AddCard(true)");
    EXPECT_EQ(battle.gameState, TradingGame::GameState::PLAYER_TURN);
    EXPECT_TRUE(world.table.draggable);

    // Request waits for its stage, Clear is never allowed.
    battle.PlayerRequestMore();
    battle.PlayerAcceptTrade();
    battle.PlayerClearCards();
    EXPECT_EQ(battle.gameState, TradingGame::GameState::PLAYER_TURN);

    // A played card: the opponent takes 2 s, then lays its cheapest card.
    const std::vector<double> before = Values(battle.enemyCards);
    world.Play(battle.playerCards.at(0));
    EXPECT_EQ(Game::FTUEManager::stage(), Stage::REQUEST_CARD);
    world.Run(1.9);
    EXPECT_TRUE(world.table.spawned.empty());
    world.Run(0.2);
    ASSERT_EQ(world.table.spawned.size(), 1u);
    EXPECT_EQ(ValueOf(world.table.spawned[0].card), *std::min_element(before.begin(), before.end()));
    ASSERT_TRUE(world.UntilPlayerTurn());
    EXPECT_EQ(world.overlay.calls.back(), "RequestCard(true)");
    // Request is the one button this stage allows, so the turn must remain with the player after
    // both of these presses.
    battle.PlayerClearCards();
    battle.PlayerAcceptTrade();
    EXPECT_EQ(battle.gameState, TradingGame::GameState::PLAYER_TURN);

    // Request: its dearest card, and the script moves to the accept.
    const std::vector<double> left = Values(battle.enemyCards);
    battle.PlayerRequestMore();
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.table.spawned.size() == 2; }, 5));
    EXPECT_EQ(ValueOf(world.table.spawned[1].card), *std::max_element(left.begin(), left.end()));
    EXPECT_EQ(Game::FTUEManager::stage(), Stage::ACCEPT_OFFER);
    ASSERT_TRUE(world.UntilPlayerTurn());
    EXPECT_EQ(world.overlay.calls.back(), "AcceptOffer(true)");

    // Accept: the opponent's accept comes after its 2 s reaction.
    battle.PlayerAcceptTrade();
    ASSERT_TRUE(world.engine.RunUntil([&] { return world.table.Count("Trigger(PLAYER,Accept)") == 1; }, 3));
    // Measured from the player's accept gesture: no accept from the opponent after 1.9 s, then one
    // before the battle closes.
    world.Run(1.9);
    EXPECT_EQ(world.table.Count("Glide(ENEMY,ACCEPT)"), 0);
    ASSERT_TRUE(world.engine.RunUntil([] { return !TradingGame::isActive(); }, 3));
    EXPECT_EQ(world.table.Count("Glide(ENEMY,ACCEPT)"), 1);
    ASSERT_EQ(world.overlay.wins.size(), 1u);
    EXPECT_EQ(battle.playerCards.size(), 4u);  // two of the three left in hand, two received
}

// The base fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class FirstTradeHandTest : public FirstTradeTest, public testing::WithParamInterface<int> {};

TEST_P(FirstTradeHandTest, ReachesTheWin)
{
    const char* names[] = {"Embercub", "Ripplet", "Blazefang"};
    for (int i = 0; i < GetParam(); ++i)
        world.AddToPack(names[i]);
    // Size 0 stands for an empty hand, not an empty pack: the one card is marked new and so held
    // out of the trade.
    if (GetParam() == 0) world.MarkNew(world.AddToPack("Wavecrest"));  // a pack of only a kept card
    TradingGame& battle = world.Start();
    FollowTheScript(battle);
    EXPECT_EQ(world.overlay.wins.size(), 1u);
    // More time after the win shows that no step left over from the script ends the battle a
    // second time.
    world.Run(5);
    EXPECT_EQ(world.overlay.wins.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hands, FirstTradeHandTest, testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Of" + std::to_string(info.param); });

TEST_F(FirstTradeTest, AnUnreachableTargetEndsTheRerollsAfterFiftyRolls)
{
    world.AddToPack("Gilded Pup");  // worth more than any two cards of the selected pack
    world.AddToPack("Embercub");
    TradingGame& battle = world.Start();
    EXPECT_TRUE(world.engine.Log().Contains(
        LogType::Warning,
        "TradingGame: no opponent hand reached the player's dearest card in 50 rolls; the best one "
        "is kept."));
    // Running out of rolls does not stop the battle: the opponent still gets as many cards as the
    // player, and the script goes on to its first stage.
    EXPECT_EQ(battle.enemyCards.size(), 2u);
    EXPECT_EQ(Game::FTUEManager::stage(), Stage::ADD_CARD);
}

TEST_F(FirstTradeTest, TheOpponentsRollMeetsThePlayersDearestCard)
{
    world.AddToPack("Embercub", true, true, 1);  // the dearest the selected pack's cards can reach as a pair
    world.AddToPack("Ripplet");
    TradingGame& battle = world.Start();
    std::vector<double> values = Values(battle.enemyCards);
    ASSERT_EQ(values.size(), 2u);
    // The hand is in ascending order, so the last card is the dearest. The opponent's two cards
    // together must be worth at least as much.
    EXPECT_GE(values[0] + values[1], ValueOf(battle.playerCards.back()));
    // The warning about spent rolls must be absent, which shows that the target was met and not
    // merely approached by the best failed roll.
    EXPECT_FALSE(world.engine.Log().Dump().find("rolls; the best one is kept") != std::string::npos);
}

// ---- Switches read when the battle is created --------------------------------------------------------------------

struct OpponentSwitchCase {
    const char* name;
    bool firstTradeComplete;
    const char* levelKey;  // where the level is stored; none: not stored
    int level;
    bool remoteRealistic;
    bool harder;
    bool realistic;
};

class OpponentSwitchTest : public testing::TestWithParam<OpponentSwitchCase> {};

TEST_P(OpponentSwitchTest, ReadsTheTutorialTheLevelAndTheRemoteSwitches)
{
    const OpponentSwitchCase& row = GetParam();
    BattleWorld world;
    BattleWorld::SetFirstTradeComplete(row.firstTradeComplete);
    // Rows without a key leave the level unstored, so the battle falls back on its own default.
    if (row.levelKey != nullptr) Engine::PlayerPrefs::SetInt(row.levelKey, row.level);
    world.cards.SetSwitch("useRealisticAI", row.remoteRealistic);
    world.AddToPack("Embercub");
    TradingGame& battle = world.Start();
    EXPECT_EQ(battle.useHarderAI, row.harder);
    EXPECT_EQ(battle.useRealisticAI, row.realistic);
}

// Realistic play needs a finished first trade, the remote switch and a level of at least 5: 4
// fails, 5 passes, and the default level fails. Harder play follows the first trade alone. The
// last row stores 9 under a key that differs only in its capital letter, and the level still
// counts as unset.
INSTANTIATE_TEST_SUITE_P(
    Switches, OpponentSwitchTest,
    testing::Values(OpponentSwitchCase{"ShippedDefaultLevel", true, nullptr, 0, false, true, false},
                    OpponentSwitchCase{"RealisticDefaultLevel", true, nullptr, 0, true, true, false},
                    OpponentSwitchCase{"RealisticBelowTheThreshold", true, "level", 4, true, true, false},
                    OpponentSwitchCase{"RealisticAtTheThreshold", true, "level", 5, true, true, true},
                    OpponentSwitchCase{"RemoteSwitchOff", true, "level", 5, false, true, false},
                    OpponentSwitchCase{"FirstTradeIsNeitherHarderNorRealistic", false, "level", 9, true, false, false},
                    OpponentSwitchCase{"TheEventHubsLevelIsNotRead", true, "Level", 9, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Battle, TheBattleCardRuleAnswersTheCardViewer)
{
    BattleWorld world;
    TradingGame::RegisterBattleCardsHook();
    world.database.savedBattleCards.list.push_back({"Embercub", world.cards.Instance("Starter", true, false, 1, 6)});
    Game::IBattleCards* rule = Game::UpwardHook<Game::IBattleCards>::Current();
    // An assertion that stops the test, because the pointer is used in the next statement.
    ASSERT_NE(rule, nullptr);
    // The instance is newly made, so the match goes by its properties and not by identity. It
    // differs from the recorded one in the fourth argument, 3 against 1, which the rule ignores; a
    // different second argument, or 5 instead of 6 in the last, makes it fail.
    EXPECT_TRUE(rule->IsBattleCard(*world.cards.Card("Embercub"), *world.cards.Instance("Starter", true, false, 3, 6)));
    EXPECT_FALSE(
        rule->IsBattleCard(*world.cards.Card("Embercub"), *world.cards.Instance("Starter", false, false, 1, 6)));
    EXPECT_FALSE(
        TradingGame::IsBattleCard(*world.cards.Card("Embercub"), *world.cards.Instance("Starter", true, false, 1, 5)));
}

}  // namespace
