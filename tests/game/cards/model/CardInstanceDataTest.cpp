/*
 * Checks how a card instance prices itself, decides whether it is new and copies itself. The tests
 * build a CardsWorld, adjust its balance, collection or packs where needed, and then question
 * instances against designs taken from that world. GetValue does more than return a number: it
 * keeps the result in savedValue, can attach a found pack to the card and writes the battle
 * record, so those side effects are checked too. Build has to run first, because the designs,
 * packs and balance come from it. Broken data must give 0, one logged error and an untouched
 * savedValue.
 */
#include "game/cards/model/CardInstanceData.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::CardDatabase;
using GameTests::CardsWorld;

struct ValueCase {
    const char* name;
    double base;             // base value of the Starter tier
    float rarityMultiplier;  // multiplier of value rarity 2, the card's
    bool shiny;
    bool firstEdition;
    bool ownedBetter;  // the collection holds a better copy of the variant, so the card is not new
    bool forceNew;
    float factor;  // remote "cardValueFactor"
    double expected;
};

// GoogleTest finds this overload through argument-dependent lookup, so it must stay in the
// namespace of the row type; a failing row is then reported by its name instead of its bytes.
void PrintTo(const ValueCase& row, std::ostream* out)
{
    *out << row.name;
}

class CardValue : public testing::TestWithParam<ValueCase> {
protected:
    // The world is built before the test body, which edits balance entries that must already
    // exist. GoogleTest makes a new fixture for each row, so one row's edits do not reach the
    // next.
    CardValue() { world.Build(); }
    CardsWorld world;
};

// Rounding up comes last, after the factors are multiplied: 101 * 1.25 = 126.25 gives 127. A float
// factor is not tidied to its decimal form first: 1.1f is about 1.10000002 as a double, so 100
// times it lies just above 110 and becomes 111.
TEST_P(CardValue, IsTheCeilingOfTheWidenedProductAndIsKept)
{
    const ValueCase& row = GetParam();
    Game::GameBalance::Data& balance = *world.Balance().activeData;
    // The balance lists start at 0 while value rarities start at 1, so entry 1 prices the rarity 2
    // that the instance below is given.
    balance.packets[0].baseValue = row.base;
    balance.cards[1].multiplier = row.rarityMultiplier;
    world.SetNumber("cardValueFactor", row.factor);
    // A plain first edition is outranked only by a shiny one.
    if (row.ownedBetter) world.Own("Embercub", row.shiny || row.firstEdition, row.firstEdition, 4);
    auto card = world.Instance("Starter", row.shiny, row.firstEdition, 2);

    EXPECT_EQ(card->GetValue(*world.Card("Embercub"), row.forceNew), row.expected);
    // The card keeps the rounded number that was returned, not the raw product.
    EXPECT_EQ(card->savedValue, row.expected);
    EXPECT_EQ(world.engine.Log().Count(Engine::LogType::Error), 0u) << world.engine.Log().Dump();
}

// The base of 0.01 shows that the smallest fraction still rounds up to 1, and the base of 42 that
// a whole product is not raised by one.
INSTANTIATE_TEST_SUITE_P(
    Rows, CardValue,
    testing::Values(ValueCase{"ShinyOld", 100, 1.5f, true, false, true, false, 1.0f, 300},
                    ValueCase{"ShinyForcedNew", 100, 1.5f, true, false, true, true, 1.0f, 375},
                    ValueCase{"PlainOld", 101, 1.0f, false, false, true, false, 1.0f, 101},
                    ValueCase{"PlainNewToTheCollection", 101, 1.0f, false, false, false, false, 1.0f, 127},
                    ValueCase{"FirstEditionOld", 100, 1.0f, false, true, true, false, 1.0f, 150},
                    ValueCase{"AHundredthRoundsUpToOne", 0.01, 1.0f, false, false, true, false, 1.0f, 1},
                    ValueCase{"AWholeValueStays", 42, 1.0f, false, false, true, false, 1.0f, 42},
                    ValueCase{"AFloatFactorIsWidenedAsItIs", 100, 1.0f, false, false, true, false, 1.1f, 111}),
    [](const auto& info) { return std::string(info.param.name); });

// A gold design takes a separate path: its fixed price is returned before anything is stored.
// savedValue keeps its 7, and neither the list in memory nor the PlayerPrefs key comes into being.
TEST(CardValueOfGold, IsTheGoldPriceNewOrNotAndTouchesNothing)
{
    CardsWorld world;
    world.Build();
    auto card = world.Instance("Starter", false, false, 1);
    card->savedValue = 7;
    // The new-card factor must not apply here; it would turn 1500 into 1875.
    for (bool forceNew : {false, true})
        EXPECT_EQ(card->GetValue(*world.Card("Gilded Pup"), forceNew), 1500);
    EXPECT_EQ(card->savedValue, 7);
    EXPECT_TRUE(world.Database().savedBattleCards.list.empty());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(CardDatabase::kSavedBattleCardsKey));
}

// Power is what separates entries of one design: two reads at power 2 leave one entry, and a read
// at power 3 adds a second.
TEST(CardValueRead, RecordsTheCardInTheBattleRecordOncePerPower)
{
    CardsWorld world;
    world.Build();
    auto card = world.Instance("Bronze", false, false, 1, 2);
    card->GetValue(*world.Card("Blazefang"), false);
    card->GetValue(*world.Card("Blazefang"), false);
    // Bound by reference, so the size check at the end sees the entry added by the third read.
    const auto& record = world.Database().savedBattleCards.list;
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].instance, card);
    // Parsing the stored text back shows that the record was written to PlayerPrefs and not only
    // held in memory.
    const auto stored = Engine::JsonUtility::FromJson<CardDatabase::SavedCardList>(
        Engine::PlayerPrefs::GetString(CardDatabase::kSavedBattleCardsKey));
    ASSERT_EQ(stored.list.size(), 1u);
    EXPECT_EQ(stored.list[0].instance->power, 2);
    auto stronger = world.Instance("Bronze", false, false, 1, 3);
    stronger->GetValue(*world.Card("Blazefang"), false);
    EXPECT_EQ(record.size(), 2u);
}

// With neither a pack nor an id to go by, the design's tier picks the pack. The pack found stays
// attached to the card, but packetID remains empty. The owned copy makes the card count as not
// new, so 40 carries no new-card factor.
TEST(CardValueOfAStoredCard, FindsTheFirstPackOfTheDesignsTierForAnEmptyId)
{
    CardsWorld world;
    world.Build();
    world.Own("Pebblet", false, false, 4);
    // A stronger recorded copy keeps the battle record, which would take the found pack's id, out of it.
    world.Database().savedBattleCards.list.push_back({"Pebblet", world.Instance("Silver", false, false, 1, 9)});
    auto card = std::make_shared<Game::CardInstanceData>();  // as read back: no pack, no id
    EXPECT_EQ(card->GetValue(*world.Card("Pebblet"), false), 40);
    EXPECT_EQ(card->packet, world.Pack("Silver"));
    EXPECT_EQ(card->packetID, "");
}

struct BrokenValueCase {
    const char* name;
    // A plain function pointer, so the rows can only use lambdas without captures; everything they
    // may damage is passed in.
    void (*breakIt)(CardsWorld& world, Game::CardInstanceData& card, Game::CardMetaData& design);
    const char* error;
};

void PrintTo(const BrokenValueCase& row, std::ostream* out)
{
    *out << row.name;
}

class CardValueOfBrokenData : public testing::TestWithParam<BrokenValueCase> {};

// Comparing the whole list of error messages also proves that the failure is logged once, not once
// per step that meets it.
TEST_P(CardValueOfBrokenData, IsZeroWithOneErrorAndKeepsTheSavedValue)
{
    CardsWorld world;
    world.Build();
    auto card = world.Instance("Starter", false, false, 1);
    card->savedValue = 7;
    // A copy, so a row can change the design without altering the world's catalogue.
    Game::CardMetaData design = *world.Card("Embercub");
    GetParam().breakIt(world, *card, design);

    EXPECT_EQ(card->GetValue(design, false), 0);
    EXPECT_EQ(card->savedValue, 7);
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error), std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CardValueOfBrokenData,
    testing::Values(
        BrokenValueCase{"UnknownPackId",
                        [](CardsWorld&, Game::CardInstanceData& card, Game::CardMetaData&) {
                            // The attached pack has to go as well, or the lookup by id would not
                            // be reached.
                            card.packet.reset();
                            card.packetID = "Gone";
                        },
                        "Card value of Embercub: no pack has the id \"Gone\"; it is worth 0."},
        BrokenValueCase{"NoPackOfTheDesignsTier",
                        [](CardsWorld&, Game::CardInstanceData& card, Game::CardMetaData& design) {
                            // An empty id sends the lookup to the design's tier, which is then set
                            // to one that no pack has.
                            card.packet.reset();
                            card.packetID.clear();
                            design.minimumPacketTier = 9;
                        },
                        "Card value of Embercub: no pack has its tier 9; it is worth 0."},
        BrokenValueCase{"TierOutsideTheBalance",
                        [](CardsWorld&, Game::CardInstanceData& card, Game::CardMetaData&) {
                            // The pack is attached directly, so finding it succeeds and only the
                            // balance lookup for its tier can fail.
                            auto pack = std::make_shared<Game::CardPackMetaData>();
                            pack->id = "Far";
                            pack->tier = 8;
                            card.SetPacket(pack);
                        },
                        "Card value of Embercub: the balance data has no tier 8; it is worth 0."},
        BrokenValueCase{"RarityOutsideTheBalance",
                        [](CardsWorld&, Game::CardInstanceData& card, Game::CardMetaData&) { card.valueRarity = 5; },
                        "Card value of Embercub: the balance data has no value rarity 5; it is worth 0."},
        BrokenValueCase{"RarityZero",
                        [](CardsWorld&, Game::CardInstanceData& card, Game::CardMetaData&) { card.valueRarity = 0; },
                        "Card value of Embercub: the balance data has no value rarity 0; it is worth 0."},
        BrokenValueCase{"NoBalance",
                        [](CardsWorld& world, Game::CardInstanceData&, Game::CardMetaData&) {
                            // Destroyed at once rather than at the end of a frame, because
                            // GetValue runs without a step in between.
                            Engine::DestroyImmediate(world.Balance().gameObject());
                        },
                        "Card value of Embercub: there is no GameBalance; it is worth 0."}),
    [](const auto& info) { return std::string(info.param.name); });

// The round's list is matched by design and variant, and a match outweighs the collection. The
// better copies owned here rule out newness through the collection, so only the list can make an
// answer true.
TEST(CardIsNew, HoldsThroughThisRoundsListEvenWhenTheCollectionHasABetterCopy)
{
    CardsWorld world;
    world.Build();
    world.Own("Embercub", false, false, 4);
    world.Database().newCardsThisRound.list.push_back({"Embercub", world.Instance("Starter", false, false, 1)});

    auto plain = world.Instance("Starter", false, false, 1);
    auto shiny = world.Instance("Starter", true, false, 1);
    world.Own("Embercub", true, false, 4);
    world.Own("Ripplet", false, false, 4);
    EXPECT_TRUE(plain->IsNew(*world.Card("Embercub")));
    EXPECT_FALSE(shiny->IsNew(*world.Card("Embercub")));  // the round's entry is plain
    EXPECT_FALSE(plain->IsNew(*world.Card("Ripplet")));   // and of another design
}

// The pack is shared by pointer, while savedValue and neededForSet fall back to their defaults:
// the 55 becomes 0.0 and true becomes false. Comparing the JSON text covers all serialized fields
// at once.
TEST(CardDuplicateCopy, SharesThePackAndCopiesTheVariantButNotTheValue)
{
    CardsWorld world;
    world.Build();
    auto card = world.Instance("Bronze", true, true, 3, 9);
    card->savedValue = 55;
    card->neededForSet = true;
    const auto copy = card->CopyForDuplicate();
    EXPECT_NE(copy, card);
    EXPECT_EQ(copy->packet, card->packet);
    EXPECT_EQ(Engine::JsonUtility::ToJson(*copy),
              R"({"packetID":"Bronze","isFirstEdition":true,"isShiny":true,"valueRarity":3,"power":9,)"
              R"("savedValue":0.0,"neededForSet":false})");
}

}  // namespace
