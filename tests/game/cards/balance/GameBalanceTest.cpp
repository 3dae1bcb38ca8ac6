/*
 * Checks a chance roll against a scripted draw, the choice between two balance tables, and the
 * cost of a pack whose tier is not listed. Each case builds its own CardsWorld, so a switch or a
 * queued draw serves that case alone. Switches are set before Build, since the table is picked at
 * start and then kept.
 */
#include "game/cards/balance/GameBalance.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "game/cards/model/CardPackMetaData.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::GameBalance;
using GameTests::CardsWorld;

struct RollCase {
    const char* name;
    float chance;
    float draw;
    bool expected;
};

void PrintTo(const RollCase& row, std::ostream* out)
{
    *out << row.name;
}

class RollBool : public testing::TestWithParam<RollCase> {};

TEST_P(RollBool, HoldsWhenTheDrawIsAtMostTheChance)
{
    CardsWorld world;
    // Queued ahead of the roll, so RollBool compares the chance with this number and not with a
    // random one.
    world.Script()->QueueFloats({GetParam().draw});
    EXPECT_EQ(GameBalance::RollBool({GetParam().chance, 1.0f}), GetParam().expected);
}

// The zero rows pin the comparison as inclusive: a draw of 0 meets a chance of 0, while 1e-7 is
// already above it. A chance of -0.1 lies below even a draw of 0.
INSTANTIATE_TEST_SUITE_P(Rows, RollBool,
                         testing::Values(RollCase{"ZeroChanceExactZeroDraw", 0.0f, 0.0f, true},
                                         RollCase{"ZeroChanceTinyDraw", 0.0f, 1e-7f, false},
                                         RollCase{"CertainAtTheTop", 1.0f, 1.0f, true},
                                         RollCase{"NegativeChanceNever", -0.1f, 0.0f, false},
                                         RollCase{"JustBelow", 0.3f, 0.29f, true},
                                         RollCase{"JustAbove", 0.3f, 0.31f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameBalanceActiveData, IsChosenOnceAtStartFromConsistentProgression)
{
    for (bool consistent : {false, true}) {
        CardsWorld world;
        world.SetSwitch("useConsistentProgression", consistent);
        world.Build();
        GameBalance& balance = world.Balance();
        GameBalance::Data* chosen = consistent ? &balance.alternativeData : &balance.data;
        EXPECT_EQ(balance.activeData, chosen) << consistent;
        EXPECT_EQ(balance.GetPacketCost(*world.Pack("Bronze")), 40);
        // The cost is 40 under both settings, so this value, 15 or 12, is what tells the two
        // tables apart.
        EXPECT_EQ(balance.GetPacketBaseCardValue(*world.Pack("Bronze")), consistent ? 15 : 12);
        // Flipping the switch after the start must leave the pointer on the table first chosen.
        world.SetSwitch("useConsistentProgression", !consistent);
        world.engine.StepFrames(3);
        EXPECT_EQ(balance.activeData, chosen) << consistent;
    }
}

TEST(GameBalancePacketCost, OfATierOutsideTheListIsZeroWithOneError)
{
    CardsWorld world;
    world.Build();
    Game::CardPackMetaData far;
    far.id = "Far";
    far.tier = 8;
    EXPECT_EQ(world.Balance().GetPacketCost(far), 0);
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"GameBalance: pack \"Far\" has tier 8, which has no cost in the balance data."});
}

}  // namespace
