/*
 * Checks how cards are rolled from packs by feeding the random source fixed draws and comparing
 * the card that comes out. Integers choose the design and the value rarity, floats decide shiny
 * and first edition, and the two kinds wait in separate queues, so a test has to queue them in the
 * order the roll asks for them. Where a rule must hold for whatever is drawn, the roll is repeated
 * hundreds of times unscripted instead. Each test builds its own CardsWorld, then adjusts balance,
 * weights, preferences or the static CardGameManager state before it rolls.
 */
#include "game/cards/database/CardDatabase.h"

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/Random.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/rolling/CardGameManager.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::CardDatabase;
using Game::CardGameManager;
using GameTests::CardsWorld;

// The weighted list of "Bronze" (tier 2) in normal play: Flame, Tide, Thorn and Volt, weights 6, 3 and 1 by
// generation, so a draw position picks: 0 Embercub, 10 Ripplet, 19 Tidalord, 20 Sproutling, 39 Voltarion.
constexpr std::uint32_t kEmbercub = 0;
// One family takes 6 + 3 + 1 = 10 positions, so Flame fills 0 to 9 and Tide starts here: 10 to 15
// are Ripplet, 16 to 18 Wavecrest and 19 Tidalord. Changing a weight or the family order moves
// these constants.
constexpr std::uint32_t kRipplet = 10;
constexpr std::uint32_t kSproutling = 20;
// Float draws that never win a 5 % chance, and one that always does.
constexpr float kMiss = 1.0f;
constexpr float kHit = 0.0f;

// GoogleTest constructs a new fixture for each test, so a switch or queue changed through this
// world does not carry over in it to the next test.
class RollRandomCard : public testing::Test {
protected:
    RollRandomCard() { world.Build(); }

    CardDatabase::RolledCard Roll(const char* pack, bool forceGold = false, bool forceLegendary = false)
    {
        return world.Database().RollRandomCard(world.Pack(pack), forceGold, forceLegendary);
    }

    CardsWorld world;
};

// The mixed values pin the order: if first edition were drawn before shiny, the 0.0 would land on
// the wrong flag, and if rarity came before design, 75 would be taken as a position in a list of
// only 40.
TEST_F(RollRandomCard, DrawsDesignShinyFirstEditionAndRarityInThatOrder)
{
    auto script = world.Script();
    // Tickets 0 to 69 belong to rarity 1 and 70 to 89 to rarity 2, so 75 falls in the second
    // range.
    script->QueueUInts({kSproutling, 75});  // design; then rarity 2 of Bronze's 70 + 20 tickets
    script->QueueFloats({kHit, kMiss});     // shiny, first edition
    const auto card = Roll("Bronze");
    EXPECT_EQ(card.cardMetaData, world.Card("Sproutling"));
    EXPECT_TRUE(card.cardInstanceData->isShiny);
    EXPECT_FALSE(card.cardInstanceData->isFirstEdition);
    EXPECT_EQ(card.cardInstanceData->valueRarity, 2);
    EXPECT_EQ(card.cardInstanceData->power, 1);
    EXPECT_EQ(card.cardInstanceData->packet, world.Pack("Bronze"));
    EXPECT_EQ(card.cardInstanceData->packetID, "Bronze");
    // Empty queues show that the roll made all four draws and skipped none.
    EXPECT_EQ(script->RemainingUInts() + script->RemainingFloats(), 0u);
}

TEST_F(RollRandomCard, APackOfMaximumRarityOneOnlyRollsRarityOne)
{
    // Unscripted on purpose. With the 70 + 20 tickets of a pack that allows rarity 2, 200 rolls
    // without a single 2 would be practically impossible.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(Roll("Starter").cardInstanceData->valueRarity, 1);
}

// The result 4 lies above Starter's maximum of 1, so forcing bypasses the pack's limit as well as
// the tickets. Only the design is queued as an integer.
TEST_F(RollRandomCard, ForcedLegendaryIsRarityFourWithoutATicketDraw)
{
    auto script = world.Script();
    script->QueueUInts({kEmbercub});
    script->QueueFloats({kMiss, kMiss});
    EXPECT_EQ(Roll("Starter", false, true).cardInstanceData->valueRarity, 4);
    EXPECT_EQ(script->RemainingUInts(), 0u);
}

TEST_F(RollRandomCard, ForcedGoldDrawsAGoldCandidateThatIsNeverShinyOrFirstEdition)
{
    auto script = world.Script();
    script->QueueUInts({8, 0});  // the ninth gold card; rarity
    const auto card = world.Database().RollGoldCard(world.Pack("Starter"));
    EXPECT_EQ(card.cardMetaData, world.Card("Gilded Titan"));
    EXPECT_FALSE(card.cardInstanceData->isShiny);
    EXPECT_FALSE(card.cardInstanceData->isFirstEdition);
    // Ends the scripted draws, so the legendary roll below runs on ordinary random numbers and
    // must give rarity 4 whatever they are.
    Engine::Random::ResetSource();
    EXPECT_EQ(world.Database().RollLegendaryCard(world.Pack("Starter")).cardInstanceData->valueRarity, 4);
}

TEST_F(RollRandomCard, AppendsOneGoldCandidateWhenGoldIsNotKeptForThePremiumPack)
{
    world.SetSwitch("goldCardIAPOnly", false);
    auto script = world.Script();
    // The gold candidate is picked first, since it has to be in the list before a position is
    // drawn. Bronze's own cards cover 0 to 39, which makes 40 the first position that can reach
    // the appended card.
    script->QueueUInts({2, 40, 0});  // the third gold candidate; the position past Bronze's 40 weights; rarity
    EXPECT_EQ(Roll("Bronze").cardMetaData, world.Card("Gilded Stag"));
}

struct TicketCase {
    // Shown as the test name, so it has to be unique within the rows and made of letters and
    // digits.
    const char* name;
    // In order of rarity: the first entry is the chance of rarity 1.
    std::vector<float> chances;
    // Zero-based ticket number, counted through all rarities in turn.
    std::uint32_t draw;
    int expected;
};

// GoogleTest finds this overload through the argument's type and prints the row's name in place of
// its raw bytes.
void PrintTo(const TicketCase& row, std::ostream* out)
{
    *out << row.name;
}

class Tickets : public testing::TestWithParam<TicketCase> {};

TEST_P(Tickets, AreTheChanceTimesAHundredInFloatCutTowardZero)
{
    CardsWorld world;
    world.Build();
    auto& cards = world.Balance().activeData->cards;
    cards.clear();
    for (float chance : GetParam().chances)
        cards.push_back({chance, 1.0f});
    // The pack's limit has to grow with the list. Bronze normally stops at rarity 2, which would
    // cut off the rows that expect 3 and 4.
    world.Pack("Bronze")->maxValueRarity = static_cast<int>(cards.size());
    auto script = world.Script();
    script->QueueUInts({kEmbercub, GetParam().draw});
    script->QueueFloats({kMiss, kMiss});
    EXPECT_EQ(world.Database().RollRandomCard(world.Pack("Bronze"), false, false).cardInstanceData->valueRarity,
              GetParam().expected);
}

// With 70 and 29 tickets, 69 is the last of rarity 1, 70 the first of rarity 2 and 98 the last of
// all. A chance of 0.004 gives 0.4, cut to 0 tickets, so even draw 50, just past rarity 1's fifty,
// cannot give rarity 2. The four-chance rows have 70, 20, 8 and 2 tickets, so 90 opens rarity 3
// and 99 closes rarity 4.
INSTANTIATE_TEST_SUITE_P(Rows, Tickets,
                         testing::Values(  // 69 and 28 tickets in double would turn each of these rows
                             TicketCase{"SeventyTicketsForPointSeven", {0.7f, 0.29f}, 69, 1},
                             TicketCase{"TheSeventyFirstIsTheNextRarity", {0.7f, 0.29f}, 70, 2},
                             TicketCase{"TwentyNineTicketsForPointTwentyNine", {0.7f, 0.29f}, 98, 2},
                             TicketCase{"ASmallChanceGetsNoTicket", {0.5f, 0.004f}, 50, 1},
                             TicketCase{"ShippedRarestTicket", {0.7f, 0.2f, 0.08f, 0.02f}, 99, 4},
                             TicketCase{"ShippedEpicTickets", {0.7f, 0.2f, 0.08f, 0.02f}, 90, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TicketsNone, GiveRarityOneWithAnError)
{
    CardsWorld world;
    world.Build();
    // 0.001 times 100 is 0.1, cut to 0, and the second chance is 0 anyway, so no tickets exist.
    // That is why only the design is queued below.
    world.Balance().activeData->cards = {{0.001f, 1.0f}, {0.0f, 1.0f}};
    world.Pack("Bronze")->maxValueRarity = 2;
    auto script = world.Script();
    script->QueueUInts({kEmbercub});
    script->QueueFloats({kMiss, kMiss});
    EXPECT_EQ(world.Database().RollRandomCard(world.Pack("Bronze"), false, false).cardInstanceData->valueRarity, 1);
    // Comparing the whole list also requires that the error is logged exactly once.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{
                  "CardDatabase: pack \"Bronze\" has no value rarity with tickets; the card gets value rarity 1."});
}

struct ShinyCase {
    const char* name;
    bool levelCardProgression;
    const char* pack;
    std::uint32_t design;
    // The float for the shiny draw, set just under or just over the threshold the row tests.
    float draw;
    bool expectedShiny;
};

void PrintTo(const ShinyCase& row, std::ostream* out)
{
    *out << row.name;
}

class DoubleShinyChance : public testing::TestWithParam<ShinyCase> {};

TEST_P(DoubleShinyChance, DoublesTheChanceBeforeTheRequiredCardsModifier)
{
    const ShinyCase& row = GetParam();
    CardsWorld world;
    world.SetSwitch("uselevelProgressionMode", row.levelCardProgression);
    world.Build();
    world.Balance().activeData->shiny.chance = 0.3f;
    // Both accessors return references to static state, so these assignments reach the roll
    // without being passed to it.
    CardGameManager::isDoubleShinyChance() = true;
    CardGameManager::selectedPacket() = world.Pack(row.pack);
    auto script = world.Script();
    script->QueueUInts({row.design, 0});
    // In level-card progression the required Ripplet rolls only the shiny it needs; in normal play both are rolled.
    script->QueueFloats({row.draw});
    if (!row.levelCardProgression) script->QueueFloats({kMiss});
    const auto card = world.Database().RollRandomCard(world.Pack(row.pack), false, false);
    EXPECT_EQ(card.cardMetaData->name, "Ripplet");
    EXPECT_EQ(card.cardInstanceData->isShiny, row.expectedShiny);
    // Catches a first edition draw made for the required card, or one left out in normal play.
    EXPECT_EQ(script->RemainingFloats(), 0u);
}

// In level-card progression at level 0 with Ruby (tier 4) selected, Flame and Tide weigh 3, 3 and 4: Ripplet is 10.
INSTANTIATE_TEST_SUITE_P(Rows, DoubleShinyChance,
                         testing::Values(ShinyCase{"DoubledBelow", false, "Bronze", kRipplet, 0.59f, true},
                                         ShinyCase{"DoubledAbove", false, "Bronze", kRipplet, 0.61f, false},
                                         ShinyCase{"WithModifierBelow", true, "Ruby", kRipplet, 0.69f, true},
                                         ShinyCase{"WithModifierAbove", true, "Ruby", kRipplet, 0.71f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCardProgressionDraws, LeaveEveryCardButTheRequiredOnesPlainAndDrawOnlyTheCurrentLevel)
{
    CardsWorld world;
    world.SetSwitch("uselevelProgressionMode", true);
    world.Build();
    CardGameManager::selectedPacket() = world.Pack("Diamond");  // tier 6: normal weights
    auto script = world.Script();
    script->QueueUInts({19, 0});  // Tidalord, the last of level 0's Flame and Tide; no float draw for it
    const auto card = world.Database().RollRandomCard(world.Pack("Diamond"), false, false);
    EXPECT_EQ(card.cardMetaData, world.Card("Tidalord"));
    EXPECT_FALSE(card.cardInstanceData->isShiny);
    EXPECT_FALSE(card.cardInstanceData->isFirstEdition);

    Engine::Random::ResetSource();
    std::set<std::string> families;
    // Flame and Tide have equal total weight, so 300 rolls missing one of them is practically
    // impossible, while a card of another level would show up as an extra family.
    for (int i = 0; i < 300; ++i)
        families.insert(world.Database().RollRandomCard(world.Pack("Diamond"), false, false).cardMetaData->family);
    EXPECT_EQ(families, (std::set<std::string>{"Flame", "Tide"}));
}

TEST(EmptyWeightedList, DrawsEvenlyAmongTheRegularCandidatesWithAnError)
{
    CardsWorld world;
    world.Build();
    for (const auto& card : world.Database().cards)
        card->selectionRarityNormal = 0;
    auto script = world.Script();
    // Here 1 is an index into the candidates, not a weighted position. With the usual weights,
    // position 1 would still be Embercub.
    script->QueueUInts({1, 0});  // the second regular candidate of Starter; rarity
    script->QueueFloats({kMiss, kMiss});
    EXPECT_EQ(world.Database().RollRandomCard(world.Pack("Starter"), false, false).cardMetaData,
              world.Card("Blazefang"));
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{
                  "CardDatabase: pack \"Starter\" has no weighted card to draw; one of its cards is drawn evenly."});
}

TEST(RollCard, CopiesTheDesignAndMakesTheInstanceAsAsked)
{
    CardsWorld world;
    world.Build();
    const auto card = CardDatabase::RollCard(*world.Card("Joltmane"), world.Pack("Ruby"), true, false, 3, 7);
    // Compares pointers: RollCard hands out its own copy, whereas the random rolls above return
    // the catalogue's own card.
    EXPECT_NE(card.cardMetaData, world.Card("Joltmane"));
    EXPECT_TRUE(card.cardMetaData->Equals(*world.Card("Joltmane")));
    EXPECT_EQ(card.cardInstanceData->packetID, "Ruby");
    EXPECT_TRUE(card.cardInstanceData->isShiny);
    EXPECT_EQ(card.cardInstanceData->valueRarity, 3);
    EXPECT_EQ(card.cardInstanceData->power, 7);
}

class VIPCard : public testing::Test {
protected:
    VIPCard() { world.Build(); }

    // Collects the names that repeated offers produce and checks the fixed traits of each on the
    // way. With only two or three names possible, 200 rounds make it very unlikely that one is
    // missed.
    std::set<std::string> Offers()
    {
        std::set<std::string> names;
        for (int i = 0; i < 200; ++i) {
            const auto card = CardDatabase::GetVIPCard();
            // No metadata means that there is nothing to offer, which leaves the set empty when no
            // pack has been bought.
            if (!card.cardMetaData) continue;
            names.insert(card.cardMetaData->name);
            EXPECT_TRUE(card.cardInstanceData->isShiny && card.cardInstanceData->isFirstEdition);
            EXPECT_EQ(card.cardInstanceData->valueRarity, 1);
            // The card must come with the pack whose tier equals its generation. A null packet
            // counts as tier 0, so it shows up as a mismatch and is not dereferenced.
            EXPECT_EQ(card.cardInstanceData->packet ? card.cardInstanceData->packet->tier : 0,
                      card.cardMetaData->generation);
        }
        return names;
    }

    CardsWorld world;
};

TEST_F(VIPCard, NeedsAPackBought)
{
    EXPECT_FALSE(CardDatabase::IsVIPCardAvailable());
    EXPECT_TRUE(Offers().empty());
}

// Sproutling is a first generation too, but it stays out at tier 1.
TEST_F(VIPCard, OffersTheFirstGenerationsWithinTheHighestTierBoughtButNoGold)
{
    Engine::PlayerPrefs::SetInt(CardDatabase::kHighestBoughtPacketTierKey, 1);
    EXPECT_TRUE(CardDatabase::IsVIPCardAvailable());
    EXPECT_EQ(Offers(), (std::set<std::string>{"Embercub", "Ripplet"}));
}

// A plain Embercub stays on offer and adds Blazefang, while Ripplet, owned as shiny first edition,
// drops out and leaves only Wavecrest. Both additions are generation 2 although the highest tier
// bought is 1, so that limit does not hold back the successors of owned cards.
TEST_F(VIPCard, OffersTheNextGenerationOfAnOwnedCardUntilItsShinyFirstEditionIsOwned)
{
    Engine::PlayerPrefs::SetInt(CardDatabase::kHighestBoughtPacketTierKey, 1);
    world.Own("Embercub", false, false);
    world.Own("Ripplet", true, true);
    world.Own("Retired", false, false);  // a name no longer in the catalogue counts for nothing
    EXPECT_EQ(Offers(), (std::set<std::string>{"Embercub", "Blazefang", "Wavecrest"}));
}

}  // namespace
