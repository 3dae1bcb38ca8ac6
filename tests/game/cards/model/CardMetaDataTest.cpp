/*
 * Checks how a card design picks its draw weight, compares itself and copies itself, and how a
 * pack remembers that it was opened. The weight depends on shared state outside the design: two
 * remote switches and the pack held by CardGameManager. Equals and SetData both go through that
 * current weight, so their results change with the selected pack even when the designs do not. The
 * tests therefore set switches and selection before they ask.
 */
#include "game/cards/model/CardMetaData.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::CardGameManager;
using Game::CardMetaData;
using GameTests::CardsWorld;

// The weights in use are distinct, so a result tells which field was read: tier n weighs n, and
// the normal weight is 10.
CardMetaData Weighted()
{
    CardMetaData card;
    card.name = "Embercub";
    card.family = "Flame";
    card.generation = 1;
    card.selectionRarityNormal = 10;
    card.selectionRarityTier1 = 1;
    card.selectionRarityTier2 = 2;
    card.selectionRarityTier3 = 3;
    card.selectionRarityTier4 = 4;
    card.selectionRarityTier5 = 5;
    return card;
}

// A tier weight is expected only when both switches are on and the selected pack has tier 1 to 5.
struct WeightCase {
    const char* name;
    std::optional<int> selectedTier;  // none: no pack selected
    bool levelProgression;
    bool cardProgression;
    int expected;
};

void PrintTo(const WeightCase& row, std::ostream* out)
{
    *out << row.name;
}

class SelectionRarity : public testing::TestWithParam<WeightCase> {};

// Tier 3 gives 3 with both switches on but 10 as soon as one is off. Tiers 6 and 7 have no weight
// of their own and fall back to 10 as well, as does having no pack.
TEST_P(SelectionRarity, FollowsTheSelectedTierOnlyInLevelCardProgression)
{
    CardsWorld world;
    const WeightCase& row = GetParam();
    world.SetSwitch("uselevelProgressionMode", row.levelProgression);
    world.SetSwitch("useCardProgression", row.cardProgression);
    // Without a tier the selection is left alone, so that row relies on the world starting with no
    // pack selected.
    if (row.selectedTier) {
        auto pack = std::make_shared<Game::CardPackMetaData>();
        pack->tier = *row.selectedTier;
        CardGameManager::selectedPacket() = pack;
    }
    EXPECT_EQ(Weighted().selectionRarity(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectionRarity,
                         testing::Values(WeightCase{"Tier1", 1, true, true, 1}, WeightCase{"Tier2", 2, true, true, 2},
                                         WeightCase{"Tier3", 3, true, true, 3}, WeightCase{"Tier4", 4, true, true, 4},
                                         WeightCase{"Tier5", 5, true, true, 5}, WeightCase{"Tier6", 6, true, true, 10},
                                         WeightCase{"Tier7", 7, true, true, 10},
                                         WeightCase{"LevelProgressionOff", 3, false, true, 10},
                                         WeightCase{"CardProgressionOff", 3, true, false, 10},
                                         WeightCase{"NoPackSelected", std::nullopt, true, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The subtitle and the unique id do not take part in equality, so two designs that differ only
// there count as equal.
TEST(CardMetaDataEquals, ComparesNameFamilyGenerationGoldAndTheCurrentWeight)
{
    CardsWorld world;
    const CardMetaData card = Weighted();
    CardMetaData copy = Weighted();
    copy.subtitle = "another face";
    copy.uniqueID = "other";
    EXPECT_TRUE(card.Equals(copy));

    CardMetaData otherGeneration = Weighted();
    otherGeneration.generation = 2;
    CardMetaData gold = Weighted();
    gold.isGold = true;
    CardMetaData otherName = Weighted();
    otherName.name = "Blazefang";
    for (const CardMetaData* other : {&otherGeneration, &gold, &otherName})
        EXPECT_FALSE(card.Equals(*other)) << other->name;

    // Only the weight in use counts: a tier-3 weight differs only while a tier-3 pack is drawn in progression.
    CardMetaData otherTierWeight = Weighted();
    // With level progression still off, both designs weigh 10 and the 30 goes unseen. Once it is
    // on and a tier 3 pack is selected, 3 is compared with 30. Only one switch is set here, so
    // useCardProgression must already be on in the world.
    otherTierWeight.selectionRarityTier3 = 30;
    EXPECT_TRUE(card.Equals(otherTierWeight));
    world.SetSwitch("uselevelProgressionMode", true);
    auto pack = std::make_shared<Game::CardPackMetaData>();
    pack->tier = 3;
    CardGameManager::selectedPacket() = pack;
    EXPECT_FALSE(card.Equals(otherTierWeight));
}

// SetData is not a full copy. The weight in force at the time of the call, here 4 for the tier 4
// pack, is frozen into the copy's normal weight, so the copy later answers 4 even where the source
// would answer 10.
TEST(CardMetaDataSetData, CopiesTheFaceAndTakesTheCurrentWeightAsNormal)
{
    CardsWorld world;
    CardMetaData source = Weighted();
    source.isGold = true;
    source.goldPrice = 9;
    source.uniqueID = "flame_01";
    source.minimumLevelToShow = 2;
    source.minimumPacketTier = 3;
    source.health = "40";
    // The switch and the pack have to be in place before SetData, which reads the weight once.
    world.SetSwitch("uselevelProgressionMode", true);
    auto pack = std::make_shared<Game::CardPackMetaData>();
    pack->tier = 4;
    CardGameManager::selectedPacket() = pack;

    CardMetaData copy;
    copy.SetData(source);
    EXPECT_EQ(copy.name, "Embercub");
    EXPECT_EQ(copy.health, "40");
    EXPECT_EQ(copy.minimumPacketTier, 3);
    EXPECT_EQ(copy.selectionRarityNormal, 4);
    EXPECT_EQ(copy.selectionRarityTier4, 1);  // tier weights, gold fields, id and level stay at their defaults
    EXPECT_FALSE(copy.isGold);
    EXPECT_EQ(copy.goldPrice, 0);
    EXPECT_EQ(copy.uniqueID, "");
    EXPECT_EQ(copy.minimumLevelToShow, 0);
}

// The flag lives in PlayerPrefs under the pack's id, not in the object, so packs with the same id
// share it. Only the number 1 counts as opened; a missing key or a 2 does not.
TEST(CardPackMetaDataHasBeenOpened, IsTheStoredFlagExactlyOne)
{
    CardsWorld world;
    Game::CardPackMetaData pack;
    pack.id = "Bronze";
    EXPECT_FALSE(pack.hasBeenOpened());
    pack.SetHasBeenOpened(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Bronze.hasBeenOpened"), 1);
    EXPECT_TRUE(pack.hasBeenOpened());
    Engine::PlayerPrefs::SetInt("Bronze.hasBeenOpened", 2);
    EXPECT_FALSE(pack.hasBeenOpened());
    pack.SetHasBeenOpened(false);
    // The default of 9 tells a stored 0 from a removed key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Bronze.hasBeenOpened", 9), 0);
}

}  // namespace
