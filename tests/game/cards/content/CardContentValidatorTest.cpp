/*
 * Holds the shipped card content to its rules and the validator to its messages. Three tests load
 * the content as it ships: one expects no faults, the others pin chosen numbers and defaults. The
 * rest is a table in which each row loads the same content afresh, breaks one thing through
 * Design, Pack or a direct edit, and compares the complete list of faults that Validate returns.
 * Each test makes its TestEngine before it loads the content, and nothing carries over between
 * rows.
 */
#include "game/cards/content/CardContentValidator.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/world/Sprite.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/internal/Tickets.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::CardContent;
using Game::CardContentValidator;
using GameTests::ShippedContent;

// Finds a card by its present name; the first match wins. It throws when there is none, so a
// mistyped name fails the row instead of leaving the content unbroken. The reference is to the
// card behind the pointer in the list and holds as long as the content keeps that card. After a
// rename the old name finds nothing.
Game::CardMetaData& Design(CardContent& content, const std::string& name)
{
    for (auto& card : content.cards) {
        if (card->name == name) return *card;
    }
    throw std::logic_error("no card " + name);
}

// The same lookup for packs, by id. Since the pack is reached through its pointer, reordering the
// list moves pointers and leaves this reference good.
Game::CardPackMetaData& Pack(CardContent& content, const std::string& id)
{
    for (auto& pack : content.cardPackets) {
        if (pack->id == id) return *pack;
    }
    throw std::logic_error("no pack " + id);
}

TEST(ShippedCardContent, PassesTheValidator)
{
    Engine::TestEngine engine;
    const CardContent content = ShippedContent();
    EXPECT_EQ(CardContentValidator::Validate(content), std::vector<std::string>{});
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

TEST(ShippedCardContent, HasTheDecidedShape)
{
    Engine::TestEngine engine;
    const CardContent content = ShippedContent();
    // Every sleeve filled: 7 pages of 9, 9 of them gold.
    Game::CardDatabase::SavedCardList everything;
    int gold = 0;
    std::set<Game::cardAltColor> colours;
    for (const auto& card : content.cards) {
        gold += card->isGold ? 1 : 0;
        colours.insert(card->altCardColor);
        // Three saved copies of each design: plain, shiny and first edition. With 27 designs that
        // makes 81 copies for 63 sleeves. The 18 regular designs use three each, 54 in all, and
        // the 9 gold ones a single sleeve each; the spare gold copies must not raise either count.
        for (auto [shiny, firstEdition] : {std::pair{false, false}, {true, false}, {false, true}}) {
            Game::CardDatabase::SavedCard entry{card->name};
            entry.instance->isShiny = shiny;
            entry.instance->isFirstEdition = firstEdition;
            everything.list.push_back(entry);
        }
    }
    const auto count = Game::BinderCounter::CountSleeves(content.cards, everything.list);
    EXPECT_EQ(count.totalCards, 63);
    EXPECT_EQ(count.totalUnlocked, 63);
    EXPECT_EQ(gold, 9);
    EXPECT_EQ(colours.size(), 3u);

    // The chances as whole tickets, which add up to 100 here, so with all four rarities open a
    // rarity's tickets read as its percentage: the fourth is drawn 2 times in 100.
    std::vector<int> tickets;
    for (const auto& rarity : content.data.cards)
        tickets.push_back(Game::internal::TicketsOf(rarity.chance));
    EXPECT_EQ(tickets, (std::vector<int>{70, 20, 8, 2}));
    // Index 6 is tier 7 and index 0 is tier 1: the premium pack shares the base value of the first
    // pack, in both balance sets.
    EXPECT_EQ(content.data.packets[6].baseValue, content.data.packets[0].baseValue);
    EXPECT_EQ(content.alternativeData.packets[6].baseValue, content.alternativeData.packets[0].baseValue);
    EXPECT_NE(content.alternativeData.packets[0].baseValue, content.data.packets[0].baseValue);

    std::vector<int> prices;
    for (const auto& set : content.cardSets)
        prices.push_back(set.sellPrice);
    EXPECT_EQ(prices, (std::vector<int>{200, 500, 1200, 3000, 0}));
    ASSERT_EQ(content.achievements.size(), 6u);
    // Loads every icon by its path, since a wrong path is only text until something asks for the
    // sprite.
    for (const auto& achievement : content.achievements)
        EXPECT_NE(Engine::Resources::Load<Engine::Sprite>(achievement.Icon), nullptr) << achievement.Icon;
}

TEST(ShippedCardContent, HasTheDecidedRemoteParameterDefaults)
{
    Engine::TestEngine engine;
    const CardContent content = ShippedContent();
    // Returns a copy of the record. A lambda with a return value cannot use ASSERT, which returns
    // void, so a missing id is marked with ADD_FAILURE and a default record is returned; the test
    // has failed by then, whatever the later checks make of that default.
    auto record = [&content](const std::string& id) {
        for (const auto& candidate : content.remoteParameters) {
            if (candidate.id == id) return candidate;
        }
        ADD_FAILURE() << "no record " << id;
        return Game::RemoteParameterManager::RemoteParamterConfig{};
    };
    for (const char* id : {"useCardProgression", "goldCardIAPOnly", "useVIPOffer", "useDoubleShinyChance",
                           "usePackOpenTryAgain", "useAchievements"}) {
        EXPECT_TRUE(record(id).boolValue) << id;
    }
    for (const char* id :
         {"uselevelProgressionMode", "useConsistentProgression", "isAlternativecards", "useVIPCardScratch"}) {
        EXPECT_FALSE(record(id).boolValue) << id;
    }
    EXPECT_EQ(record("cardValueFactor").configType, Game::RemoteParameterManager::ConfigType::FLOAT);
    EXPECT_EQ(record("cardValueFactor").floatValue, 1.0f);
}

// One row: a single break and all the faults it must cause. The name doubles as the test name, so
// it has to be unique and made of letters and digits. The fault list is complete and in the order
// Validate reports: a bad required card, for example, gives its own line first and then the count
// of its set.
struct BrokenCase {
    const char* name;
    std::function<void(CardContent&)> breakIt;
    // In a set's count, the first number is the valid required cards and the second those listed:
    // removing one card gives 2 of 2, replacing one with an unknown name gives 2 of 3.
    std::vector<std::string> faults;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing row would show as the raw bytes of the struct.
void PrintTo(const BrokenCase& row, std::ostream* out)
{
    *out << row.name;
}

class BrokenCardContent : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCardContent, IsRejectedNamingTheRecordAndTheRule)
{
    Engine::TestEngine engine;
    // Loaded anew for each row, so one break cannot reach the next.
    CardContent content = ShippedContent();
    GetParam().breakIt(content);
    EXPECT_EQ(CardContentValidator::Validate(content), GetParam().faults);
}

// Seven lines, one for each pack tier from 1 to 7, for a fault that hits a set whatever pack is
// opened. The first is the record, then "with pack tier 1:" and the rule.
std::vector<std::string> ForEveryTier(const std::string& record, const std::string& rule)
{
    std::vector<std::string> faults;
    for (int tier = 1; tier <= 7; ++tier)
        faults.push_back(record + " with pack tier " + std::to_string(tier) + ": " + rule);
    return faults;
}

// Indexes in brackets count from 0 while tiers and rarities count from 1: data.cards[3] is value
// rarity 4 and packets[6] is tier 7. Some edits sit just past a limit: a cost of 11 against 10,
// tier 8 where the packs end at 7, a multiplier of 1.1, which is 1126.4 steps of 1/1024, and a
// chance of 0.004, which leaves 0 tickets. A goldPrice of exactly 2000 is already too high, as the
// rule asks for less.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenCardContent,
    testing::Values(BrokenCase{"DuplicateName",
                               [](CardContent& c) { Design(c, "Tidalord").name = "Ripplet"; },
                               {"card \"Ripplet\": the name is used by an earlier card"}},
                    BrokenCase{"DuplicateUniqueID",
                               [](CardContent& c) { Design(c, "Tidalord").uniqueID = "tide_01"; },
                               {"card \"Tidalord\": uniqueID \"tide_01\" is used by an earlier card"}},
                    BrokenCase{"RegularFamilyMissingAGeneration",
                               [](CardContent& c) { Design(c, "Tidalord").generation = 2; },
                               {"family \"Tide\": a regular family must hold exactly generations 1, 2 and 3"}},
                    BrokenCase{"RegularFamilyNamedGold",
                               [](CardContent& c) {
                                   // All three generations move together, so the family stays
                                   // whole and only the rule on its name is broken. Renaming the
                                   // family of one card would also report an incomplete family.
                                   for (const char* name : {"Ripplet", "Wavecrest", "Tidalord"})
                                       Design(c, name).family = "Golden Tide";
                               },
                               {"family \"Golden Tide\": a regular family's name must not contain \"Gold\""}},
                    BrokenCase{"GoldOutsideAGoldFamily",
                               [](CardContent& c) { Design(c, "Gilded Pup").family = "Treasure"; },
                               {"card \"Gilded Pup\": a gold card must be in a family whose name contains \"Gold\""}},
                    BrokenCase{"NoGoldBelowTheFreshLimit",
                               [](CardContent& c) { Design(c, "Gilded Pup").goldPrice = 2000; },
                               {"catalogue: no gold card has a goldPrice below 2000"}},
                    BrokenCase{"DuplicatePackId",
                               [](CardContent& c) { Pack(c, "Silver").id = "Bronze"; },
                               {"pack \"Bronze\": the id is used by an earlier pack"}},
                    BrokenCase{"FirstPackNotOnTierOne",
                               [](CardContent& c) { std::swap(c.cardPackets[0], c.cardPackets[1]); },
                               {"pack \"Bronze\": cardPackets[0] must be on tier 1"}},
                    BrokenCase{
                        "RegularTierWithoutAPack",
                        [](CardContent& c) {
                            // Ruby is the one pack on tier 4. Without it the tier itself is
                            // missing, and the three cards that ask for at least that tier are
                            // reported after it, so one removal gives four faults.
                            std::erase_if(c.cardPackets, [](const auto& pack) { return pack->id == "Ruby"; });
                        },
                        {"pack tier 4: no pack has this tier", "card \"Duskling\": no pack has its minimumPacketTier 4",
                         "card \"Gloomwing\": no pack has its minimumPacketTier 4",
                         "card \"Shadowraith\": no pack has its minimumPacketTier 4"}},
                    BrokenCase{"UsedTierWithoutAPack",
                               [](CardContent& c) { Design(c, "Tidalord").minimumPacketTier = 8; },
                               {"card \"Tidalord\": no pack has its minimumPacketTier 8"}},
                    BrokenCase{"SharedPremiumTier",
                               [](CardContent& c) { Pack(c, "IAP").tier = 6; },
                               {"pack \"IAP\": its tier 6 is shared with another pack"}},
                    BrokenCase{"RarityAboveTheBalanceList",
                               [](CardContent& c) { Pack(c, "Diamond").maxValueRarity = 5; },
                               {"pack \"Diamond\": maxValueRarity 5 is above the 4 entries of data.cards",
                                "pack \"Diamond\": maxValueRarity 5 is above the 4 entries of alternativeData.cards"}},
                    BrokenCase{"TierMissingFromOneBalanceSet",
                               [](CardContent& c) { c.alternativeData.packets.pop_back(); },
                               {"pack \"IAP\": tier 7 has no entry in alternativeData.packets"}},
                    BrokenCase{"UsedRarityWithoutTickets",
                               [](CardContent& c) { c.data.cards[3].chance = 0.004f; },
                               {"data.cards[3]: value rarity 4 can be rolled by a pack but has 0 tickets"}},
                    BrokenCase{"MultiplierNotInSteps",
                               [](CardContent& c) { c.data.shiny.multiplier = 1.1f; },
                               {"data.shiny: the multiplier 1.1 is not a whole number of 1/1024"}},
                    BrokenCase{"BaseValueNotWhole",
                               [](CardContent& c) { c.data.packets[2].baseValue = 40.5; },
                               {"data.packets[2]: the baseValue 40.5 is not whole"}},
                    BrokenCase{"FirstPackAboveTheFreshCoins",
                               [](CardContent& c) { c.data.packets[0].cost = 11; },
                               {"data.packets[0]: the tier-1 cost 11 is above 10"}},
                    BrokenCase{"ThreeCardsPerPack",
                               [](CardContent& c) { c.alternativeData.cardsPerPack = 3; },
                               {"alternativeData: cardsPerPack 3 must be above 3"}},
                    BrokenCase{"EmptyWeightedListOfATier",
                               [](CardContent& c) {
                                   for (auto& card : c.cards) {
                                       // A weight of 0 takes a card out of the draw. Once every
                                       // tier-1 card has it, tier 1 has nothing left to draw, and
                                       // neither do the lists of the first set for tiers 6 and 7.
                                       if (card->minimumPacketTier == 1) card->selectionRarityNormal = 0;
                                   }
                               },
                               {"pack tier 1: the weighted list is empty",
                                "card set \"set_01\" with pack tier 6: the weighted list is empty",
                                "card set \"set_01\" with pack tier 7: the weighted list is empty"}},
                    BrokenCase{"LevelDrawingOnlyItsSet",
                               [](CardContent& c) {
                                   // These three are the cards from outside set_01 that its lists
                                   // could still draw. Holding them back to level 1 leaves those
                                   // lists with the set's own cards alone, at each of the seven
                                   // tiers.
                                   for (const char* name : {"Infernox", "Wavecrest", "Tidalord"})
                                       Design(c, name).minimumLevelToShow = 1;
                               },
                               ForEveryTier("card set \"set_01\"", "the weighted list holds no card outside the set")},
                    BrokenCase{"FewerThanFiveSets",
                               [](CardContent& c) { c.cardSets.pop_back(); },
                               {"card sets: there are 4, and at least 5 are needed"}},
                    BrokenCase{"DuplicateLevelId",
                               [](CardContent& c) { c.cardSets[4].levelID = "set_01"; },
                               {"card set \"set_01\": the levelID is used by an earlier set"}},
                    BrokenCase{"SetOfTwoCards",
                               [](CardContent& c) { c.cardSets[1].requiredCards.pop_back(); },
                               {"card set \"set_02\": it needs exactly 3 valid required cards, and has 2 of 2"}},
                    BrokenCase{"SetWithAnUnknownCard",
                               [](CardContent& c) { c.cardSets[1].requiredCards[0].card = "Nobody"; },
                               {"card set \"set_02\": required card \"Nobody\" is not a card of the catalogue",
                                "card set \"set_02\": it needs exactly 3 valid required cards, and has 2 of 3"}},
                    BrokenCase{"SetWithAGoldCard",
                               [](CardContent& c) { c.cardSets[1].requiredCards[0].card = "Gilded Pup"; },
                               {"card set \"set_02\": required card \"Gilded Pup\" is a gold card",
                                "card set \"set_02\": it needs exactly 3 valid required cards, and has 2 of 3"}},
                    BrokenCase{"SetRequiringACardTwice",
                               [](CardContent& c) { c.cardSets[1].requiredCards[2].card = "Sparkit"; },
                               {"card set \"set_02\": required card \"Sparkit\" is required twice",
                                "card set \"set_02\": it needs exactly 3 valid required cards, and has 2 of 3"}},
                    BrokenCase{"SetCardDrawnOnlyLater",
                               [](CardContent& c) { c.cardSets[0].requiredCards[0].card = "Duskling"; },
                               {"card set \"set_01\": required card \"Duskling\" is drawn only from level 3",
                                "card set \"set_01\": it needs exactly 3 valid required cards, and has 2 of 3"}},
                    BrokenCase{"AchievementTargetZero",
                               [](CardContent& c) { c.achievements[5].targetNumber = 0; },
                               {"achievement \"collector\": targetNumber 0 must be at least 1"}},
                    BrokenCase{"AchievementUnknownFamily",
                               [](CardContent& c) { c.achievements[0].familyCondition = "Fire"; },
                               {"achievement \"flame_shiny\": unknown family \"Fire\""}},
                    BrokenCase{"AchievementUnknownName",
                               [](CardContent& c) { c.achievements[1].nameCondition = "Nobody"; },
                               {"achievement \"infernox\": unknown name \"Nobody\""}},
                    BrokenCase{"AchievementUnknownCondition",
                               [](CardContent& c) { c.achievements[5].conditions = {"SPARKLY"}; },
                               {"achievement \"collector\": unknown condition \"SPARKLY\""}},
                    BrokenCase{"PaletteColourNotAColour",
                               [](CardContent& c) { c.palette.redGenOuterColour = "dark red"; },
                               {"palette \"redGenOuterColour\": \"dark red\" is not a colour"}},
                    BrokenCase{"MissingRemoteParameter",
                               [](CardContent& c) {
                                   std::erase_if(c.remoteParameters,
                                                 [](const auto& record) { return record.id == "cardValueFactor"; });
                               },
                               {"remote parameter \"cardValueFactor\": there is no record"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
