/*
 * Checks which entries of the saved battle record count as battle cards: the strongest five by
 * default, and the match of one card and instance against them. The fixture builds a world and
 * writes the record straight into the database, and both rules then read it through static calls.
 * The parameterized fixture reuses that record, so a change to it moves the expected list and the
 * rule table together.
 */
#include "game/cards/database/BattleCards.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::BattleCards;

class BattleCardsTest : public testing::Test {
protected:
    GameTests::CardsWorld world;

    void SetUp() override
    {
        world.Build();
        // Power ties keep the recorded order; six entries, so one is left out.
        const std::vector<std::pair<const char*, int>> record = {{"Embercub", 4},  {"Ripplet", 9},  {"Blazefang", 4},
                                                                 {"Wavecrest", 7}, {"Tidalord", 2}, {"Infernox", 4}};
        for (const auto& [name, power] : record)
            world.Database().savedBattleCards.list.push_back({name, world.Instance("Starter", false, false, 1, power)});
    }
};

TEST_F(BattleCardsTest, TheStrongestComeFirstAndTiesKeepTheirOrder)
{
    std::vector<std::string> names;
    for (const auto& entry : BattleCards::Strongest())
        names.push_back(entry.cardName);
    // Powers 9 and 7 lead, then the three fours in recorded order; Tidalord with power 2 comes
    // sixth and falls off the default five.
    EXPECT_EQ(names, (std::vector<std::string>{"Ripplet", "Wavecrest", "Embercub", "Blazefang", "Infernox"}));
    EXPECT_EQ(BattleCards::Strongest(2).size(), 2u);
    EXPECT_TRUE(BattleCards::Strongest(0).empty());
}

struct BattleCardCase {
    const char* name;
    const char* card;
    bool shiny;
    bool firstEdition;
    int power;
    bool battleCard;
};

class BattleCardRuleTest : public BattleCardsTest, public testing::WithParamInterface<BattleCardCase> {};

TEST_P(BattleCardRuleTest, MatchesNameFlagsAndPowerAmongTheFive)
{
    const BattleCardCase& row = GetParam();
    // The instance asked about has rarity 3 while the recorded ones have rarity 1, so the rows
    // that expect true also show that rarity plays no part in the match.
    EXPECT_EQ(BattleCards::IsBattleCard(*world.Card(row.card),
                                        *world.Instance("Starter", row.shiny, row.firstEdition, 3, row.power)),
              row.battleCard);
}

INSTANTIATE_TEST_SUITE_P(Cards, BattleCardRuleTest,
                         testing::Values(BattleCardCase{"Strongest", "Ripplet", false, false, 9, true},
                                         BattleCardCase{"FifthByOrder", "Infernox", false, false, 4, true},
                                         BattleCardCase{"OtherPower", "Ripplet", false, false, 8, false},
                                         BattleCardCase{"Shiny", "Ripplet", true, false, 9, false},
                                         BattleCardCase{"FirstEdition", "Ripplet", false, true, 9, false},
                                         BattleCardCase{"SixthIsLeftOut", "Tidalord", false, false, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleCards, WithoutADatabaseThereAreNone)
{
    // An engine runs but no world is built, so the static call finds no database and has to answer
    // with an empty list.
    Engine::TestEngine engine;
    EXPECT_TRUE(BattleCards::Strongest().empty());
}

}  // namespace
