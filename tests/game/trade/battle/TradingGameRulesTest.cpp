#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "game/trade/battle/TradingGame.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::TradingGame;
using Reaction = TradingGame::Reaction;

std::string RowName(const char* name)
{
    return name;
}

// ---- Generosity -------------------------------------------------------------------------------------------------

struct GenerosityCase {
    const char* name;
    float maxGenerosity;
    float lowest;   // the roll at the lower end of the uniform draw
    float highest;  // and at the upper end
};

class GenerosityTest : public testing::TestWithParam<GenerosityCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(GenerosityTest, RollsBetweenTheClampedBounds)
{
    Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{},
                                                                       std::initializer_list<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(TradingGame::RollGenerosity(GetParam().maxGenerosity), GetParam().lowest);
    EXPECT_FLOAT_EQ(TradingGame::RollGenerosity(GetParam().maxGenerosity), GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Bounds, GenerosityTest,
                         testing::Values(GenerosityCase{"BelowTheFloor", 0.3f, 0.6f, 0.6f},
                                         GenerosityCase{"AtTheFloor", 0.6f, 0.6f, 0.6f},
                                         GenerosityCase{"Shipped", 0.85f, 0.6f, 0.85f},
                                         GenerosityCase{"AboveOne", 1.5f, 0.6f, 1.0f}),
                         [](const auto& info) { return RowName(info.param.name); });

// ---- The opponent's unowned cards -------------------------------------------------------------------------------

struct FloorCase {
    const char* name;
    int handSize;
    int floor;
};

class UnownedFloorTest : public testing::TestWithParam<FloorCase> {};

TEST_P(UnownedFloorTest, RoundsAQuarterOfTheHandDownwardWithHalvesToEven)
{
    EXPECT_EQ(TradingGame::UnownedCountFloor(GetParam().handSize), GetParam().floor);
}

INSTANTIATE_TEST_SUITE_P(Hands, UnownedFloorTest,
                         testing::Values(FloorCase{"One", 1, 0}, FloorCase{"TwoHalfToEven", 2, 0},
                                         FloorCase{"Four", 4, -1}, FloorCase{"Five", 5, -1},
                                         FloorCase{"SixHalfToEven", 6, -2}),
                         [](const auto& info) { return RowName(info.param.name); });

TEST(UnownedCount, AHandOfFourGivesNoneWithTwoChancesInFive)
{
    Engine::TestEngine engine;
    // Each integer draw k of the range [-1, 4) gives -1 + k; a negative count is none.
    Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(
        std::initializer_list<std::uint32_t>{0, 1, 2, 3, 4}, std::initializer_list<float>{}));
    std::vector<int> counts;
    for (int draw = 0; draw < 5; ++draw)
        counts.push_back(TradingGame::RollUnownedCount(4));
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 2, 3}));
}

TEST(UnownedCount, AnEmptyHandDrawsNothing)
{
    Engine::TestEngine engine;
    auto script = std::make_shared<Engine::ScriptedRandom>();
    Engine::Random::SetSource(script);
    EXPECT_EQ(TradingGame::RollUnownedCount(0), 0);  // a draw would throw: the script holds none
}

// ---- The opponent's reaction ------------------------------------------------------------------------------------

struct DecideCase {
    const char* name;
    TradingGame::ReactionInput input;
    Reaction expected;
};

TradingGame::ReactionInput AfterAPlayedCard(float index, float generosity)
{
    TradingGame::ReactionInput input;
    input.enemyHasTableCards = true;
    input.playerHasHandCards = true;
    input.hasIndex = true;
    input.tradeScoreIndex = index;
    input.enemyGenerosity = generosity;
    return input;
}

TradingGame::ReactionInput Harder(TradingGame::ReactionInput input)
{
    input.harder = true;
    return input;
}

TradingGame::ReactionInput Requested(TradingGame::ReactionInput input)
{
    input.playerRequestedMore = true;
    return input;
}

TradingGame::ReactionInput EmptyHand(TradingGame::ReactionInput input)
{
    input.playerHasHandCards = false;
    return input;
}

TradingGame::ReactionInput NoValue(TradingGame::ReactionInput input)
{
    input.hasIndex = false;
    input.tradeScoreIndex = 0;
    return input;
}

TradingGame::ReactionInput NothingOnTheTable(TradingGame::ReactionInput input)
{
    input.enemyHasTableCards = false;
    return input;
}

TradingGame::ReactionInput AtAcceptOffer(TradingGame::ReactionInput input)
{
    input.acceptOfferStage = true;
    return input;
}

class DecideTest : public testing::TestWithParam<DecideCase> {};

TEST_P(DecideTest, ChoosesTheReaction)
{
    EXPECT_EQ(TradingGame::Decide(GetParam().input), GetParam().expected);
}

// 4 / (4 + 1) computed in float: not above 0.8f.
const float kFourOfFive = 4.0f / (4.0f + 1.0f);

INSTANTIATE_TEST_SUITE_P(
    Rules, DecideTest,
    testing::Values(
        DecideCase{"SimpleAtItsGenerosityAccepts", AfterAPlayedCard(0.7f, 0.7f), Reaction::ACCEPT},
        DecideCase{"SimpleAboveItsGenerosityAsks", AfterAPlayedCard(0.71f, 0.7f), Reaction::ASK_FOR_MORE},
        DecideCase{"SimpleAfterARequestOffers", Requested(AfterAPlayedCard(0.99f, 0.7f)), Reaction::TAKE_TURN},
        DecideCase{"SimpleWithNothingOnTheTableOffers", NothingOnTheTable(AfterAPlayedCard(0, 0.7f)),
                   Reaction::TAKE_TURN},
        DecideCase{"HarderWithoutARequestAsksAboveItsGenerosity", Harder(AfterAPlayedCard(0.71f, 0.7f)),
                   Reaction::ASK_FOR_MORE},
        DecideCase{"HarderWithoutARequestAccepts", Harder(AfterAPlayedCard(0.7f, 0.7f)), Reaction::ACCEPT},
        DecideCase{"HarderRequestAboveTheLimitAsksBackDispleased", Harder(Requested(AfterAPlayedCard(0.81f, 0.99f))),
                   Reaction::ASK_FOR_MORE_DISPLEASED},
        DecideCase{"HarderRequestAtFourFifthsOffers", Harder(Requested(AfterAPlayedCard(kFourOfFive, 0.6f))),
                   Reaction::TAKE_TURN},
        DecideCase{"HarderNothingOnTheTableAboveTheLimitIsDispleased",
                   Harder(NothingOnTheTable(AfterAPlayedCard(0.9f, 0.99f))), Reaction::ASK_FOR_MORE_DISPLEASED},
        DecideCase{"SimpleEmptyHandAccepts", EmptyHand(AfterAPlayedCard(0.99f, 0.6f)), Reaction::ACCEPT},
        DecideCase{"HarderEmptyHandAccepts", Harder(EmptyHand(AfterAPlayedCard(0.99f, 0.6f))), Reaction::ACCEPT},
        DecideCase{"HarderRequestEmptyHandAccepts", Harder(Requested(EmptyHand(AfterAPlayedCard(0.99f, 0.6f)))),
                   Reaction::ACCEPT},
        DecideCase{"NoValueAccepts", NoValue(AfterAPlayedCard(0, 0.6f)), Reaction::ACCEPT},
        DecideCase{"NoValueAfterARequestOffers", NoValue(Requested(AfterAPlayedCard(0, 0.6f))), Reaction::TAKE_TURN},
        DecideCase{"HarderNoValueAfterARequestOffers", Harder(NoValue(Requested(AfterAPlayedCard(0, 0.6f)))),
                   Reaction::TAKE_TURN},
        DecideCase{"FirstTradeAtAcceptOfferAccepts", AtAcceptOffer(Requested(AfterAPlayedCard(0.99f, 0.6f))),
                   Reaction::ACCEPT}),
    [](const auto& info) { return RowName(info.param.name); });

}  // namespace
