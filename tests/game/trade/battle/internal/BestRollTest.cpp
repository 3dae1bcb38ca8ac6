#include "game/trade/battle/internal/BestRoll.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Game::CardGameManager;

struct RollCase {
    const char* name;
    std::vector<double> scores;  // the score of each roll in turn; an empty entry (< 0) is a failed roll
    double target;
    int expectedRolls;
    bool met;
    double keptScore;
};

class BestRollTest : public testing::TestWithParam<RollCase> {};

// A roll is a pack of one card per point of its score, so the kept pack tells which roll it was.
TEST_P(BestRollTest, RollsUntilTheTargetOrTheBound)
{
    const RollCase& row = GetParam();
    std::size_t next = 0;
    auto roll = [&] {
        const double score = next < row.scores.size() ? row.scores[next] : 0;
        ++next;
        CardGameManager::RolledPack pack;
        if (score >= 0) pack.cards.resize(static_cast<std::size_t>(score) + 1);
        pack.cardsData.resize(pack.cards.size());
        return pack;
    };
    auto score = [](const CardGameManager::RolledPack& pack) { return static_cast<double>(pack.cards.size() - 1); };
    const Game::internal::BestRoll best = Game::internal::RollAtLeast(roll, score, row.target, 5);
    EXPECT_EQ(best.rolls, row.expectedRolls);
    EXPECT_EQ(best.met, row.met);
    EXPECT_EQ(static_cast<double>(best.pack.cards.size()) - 1, row.keptScore);
}

INSTANTIATE_TEST_SUITE_P(Rolls, BestRollTest,
                         testing::Values(RollCase{"FirstRollMeets", {8, 1}, 8, 1, true, 8},
                                         RollCase{"ThirdRollMeets", {2, 7, 9, 12}, 9, 3, true, 9},
                                         RollCase{"NoneMeetsTheBestIsKept", {2, 7, 3, 7, 1}, 9, 5, false, 7},
                                         RollCase{"AFailedRollEndsTheRolls", {-1, 9}, 9, 1, false, -1},
                                         RollCase{"AFailedRollKeepsTheBestSoFar", {3, -1, 9}, 9, 2, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
