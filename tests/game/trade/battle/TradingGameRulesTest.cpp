/*
 * Checks the opponent's rules as plain static calls on TradingGame, with no battle started. The
 * rules that roll dice are fed a scripted random source, so each expected number follows from a
 * known draw. The reaction rule draws nothing: a table of situations goes through Decide, and each
 * row names the one reaction it must give. The rows sit on or just beside the limits, so a changed
 * comparison, clamp or rounding mode shows up as a named row that fails.
 */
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

// Gives googletest the std::string it needs as a row's test name. Such names must be unique within
// a suite and hold only letters, digits and underscores, which is why the row names are run
// together.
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
    // The script holds no integers and two floats, one per roll below, so the order of the two
    // expectations matters: the first call consumes 0.0 and gives the lower end, the second
    // consumes 1.0 and gives the upper end.
    Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{},
                                                                       std::initializer_list<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(TradingGame::RollGenerosity(GetParam().maxGenerosity), GetParam().lowest);
    EXPECT_FLOAT_EQ(TradingGame::RollGenerosity(GetParam().maxGenerosity), GetParam().highest);
}

// The upper bound is clamped to between 0.6 and 1. A maximum of 0.3 is raised to 0.6, so both
// draws give 0.6; 0.85 is used as it stands; 1.5 is cut to 1.0.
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
    // The five draws cover the whole range once. Both -1 and 0 end as a count of 0, hence two
    // chances in five, and because the upper end is excluded the largest count is 3, so at least
    // one of the four cards is owned.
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

// What the opponent sees after the player played a card (its own card on the table, cards left in the player's
// hand), changed by `flags`.
enum Flag : unsigned {
    // Each flag is its own bit, so a row can join several with |. The flags name departures from
    // the ordinary case, which is why a row without flags describes a simple opponent with cards
    // on both sides and a known index.
    kHarder = 1,
    kRequested = 2,
    kEmptyHand = 4,
    kNoValue = 8,
    kNothingOnTheTable = 16,
    kAtAcceptOffer = 32,
};

TradingGame::ReactionInput Input(float index, float generosity, unsigned flags = 0)
{
    TradingGame::ReactionInput input;
    input.acceptOfferStage = (flags & kAtAcceptOffer) != 0;
    input.harder = (flags & kHarder) != 0;
    input.playerRequestedMore = (flags & kRequested) != 0;
    // This flag and the two for the hand and the index are negative, while the input fields are
    // positive, so the bit test is turned round here.
    input.enemyHasTableCards = (flags & kNothingOnTheTable) == 0;
    input.playerHasHandCards = (flags & kEmptyHand) == 0;
    input.hasIndex = (flags & kNoValue) == 0;
    // Without a value the index stays at 0, so a kNoValue row must get its result from hasIndex
    // and not from a leftover number.
    input.tradeScoreIndex = input.hasIndex ? index : 0;
    input.enemyGenerosity = generosity;
    return input;
}

class DecideTest : public testing::TestWithParam<DecideCase> {};

TEST_P(DecideTest, ChoosesTheReaction)
{
    EXPECT_EQ(TradingGame::Decide(GetParam().input), GetParam().expected);
}

// 4 / (4 + 1) computed in float: not above 0.8f.
const float kFourOfFive = 4.0f / (4.0f + 1.0f);

// Generosity is an inclusive limit: 0.7 against 0.7 accepts, 0.71 asks. For the harder opponent
// after a request, 0.8 takes its place: 0.81 displeases despite a generosity of 0.99, and four
// fifths still offers despite 0.6. An empty player's hand accepts even at 0.99, ahead of the
// displeasure rule, and the accept-offer stage accepts although a request was made.
INSTANTIATE_TEST_SUITE_P(
    Rules, DecideTest,
    testing::Values(
        DecideCase{"SimpleAtItsGenerosityAccepts", Input(0.7f, 0.7f), Reaction::ACCEPT},
        DecideCase{"SimpleAboveItsGenerosityAsks", Input(0.71f, 0.7f), Reaction::ASK_FOR_MORE},
        DecideCase{"SimpleAfterARequestOffers", Input(0.99f, 0.7f, kRequested), Reaction::TAKE_TURN},
        DecideCase{"SimpleWithNothingOnTheTableOffers", Input(0, 0.7f, kNothingOnTheTable), Reaction::TAKE_TURN},
        DecideCase{"HarderWithoutARequestAsksAboveItsGenerosity", Input(0.71f, 0.7f, kHarder), Reaction::ASK_FOR_MORE},
        DecideCase{"HarderWithoutARequestAccepts", Input(0.7f, 0.7f, kHarder), Reaction::ACCEPT},
        DecideCase{"HarderRequestAboveTheLimitAsksBackDispleased", Input(0.81f, 0.99f, kHarder | kRequested),
                   Reaction::ASK_FOR_MORE_DISPLEASED},
        DecideCase{"HarderRequestAtFourFifthsOffers", Input(kFourOfFive, 0.6f, kHarder | kRequested),
                   Reaction::TAKE_TURN},
        DecideCase{"HarderNothingOnTheTableAboveTheLimitIsDispleased", Input(0.9f, 0.99f, kHarder | kNothingOnTheTable),
                   Reaction::ASK_FOR_MORE_DISPLEASED},
        DecideCase{"SimpleEmptyHandAccepts", Input(0.99f, 0.6f, kEmptyHand), Reaction::ACCEPT},
        DecideCase{"HarderEmptyHandAccepts", Input(0.99f, 0.6f, kHarder | kEmptyHand), Reaction::ACCEPT},
        DecideCase{"HarderRequestEmptyHandAccepts", Input(0.99f, 0.6f, kHarder | kRequested | kEmptyHand),
                   Reaction::ACCEPT},
        DecideCase{"NoValueAccepts", Input(0, 0.6f, kNoValue), Reaction::ACCEPT},
        DecideCase{"NoValueAfterARequestOffers", Input(0, 0.6f, kNoValue | kRequested), Reaction::TAKE_TURN},
        DecideCase{"HarderNoValueAfterARequestOffers", Input(0, 0.6f, kHarder | kNoValue | kRequested),
                   Reaction::TAKE_TURN},
        DecideCase{"FirstTradeAtAcceptOfferAccepts", Input(0.99f, 0.6f, kAtAcceptOffer | kRequested),
                   Reaction::ACCEPT}),
    [](const auto& info) { return RowName(info.param.name); });

}  // namespace
