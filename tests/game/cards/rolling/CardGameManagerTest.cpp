/*
 * Pins down how a selected pack becomes cards: the draws, the duplicates, the sort by rarity, the
 * gold cards of the premium pack and the guard against handing out a whole level set at once.
 * Tests arrange a CardsWorld, then either call SetSelectedPacket, which rolls at once and leaves
 * its result in cards() and cardsData(), or assign selectedPacket() and call RollCurrentPack,
 * which returns the pack. Where the exact pack matters the random numbers are scripted one by one;
 * where a rule must hold for many packs the generator is seeded in a loop.
 */
#include "game/cards/rolling/CardGameManager.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/runtime/Random.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/foundation/hooks/IPackSelection.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::CardGameManager;
using GameTests::CardsWorld;

// Scripted chance draws: a feature is granted when the number falls below its chance, so 1 misses
// and 0 hits for the shiny and first edition chances used here.
constexpr float kMiss = 1.0f;
constexpr float kHit = 0.0f;

std::vector<std::string> Names(const std::vector<std::shared_ptr<Game::CardMetaData>>& cards)
{
    std::vector<std::string> names;
    for (const auto& card : cards)
        names.push_back(card->name);
    return names;
}

int CountGold(const CardGameManager::RolledPack& pack)
{
    return static_cast<int>(
        std::count_if(pack.cards.begin(), pack.cards.end(), [](const auto& card) { return card->isGold; }));
}

// A drawn card takes two integers, design then rarity, and two floats, shiny then first edition.
// So 0 and 75 with a hit and a miss give a shiny Embercub of rarity 2, while 20 and 80 with a miss
// and a hit give a first edition Sproutling.
TEST(RollPack, DrawsThreeAddsThreeDuplicatesOfTheFirstEqualDesignAndSortsByRarity)
{
    CardsWorld world;
    world.Build();
    auto script = world.Script();
    // Bronze: Embercub shiny rarity 2, Ripplet rarity 1, Sproutling first edition rarity 2.
    script->QueueUInts({0, 75, 10, 0, 20, 80});
    script->QueueFloats({kHit, kMiss, kMiss, kMiss, kMiss, kHit});
    // Duplicates of pack positions 0 (Embercub), 1 (Ripplet) and 3 (the Embercub copy, copied from position 0).
    script->QueueUInts({0, 1, 3});
    CardGameManager::SetSelectedPacket(world.Pack("Bronze"));

    // Before sorting the pack is Embercub, Ripplet, Sproutling, Embercub, Ripplet, Embercub with
    // rarities 2, 1, 2, 2, 1, 2. Cards of equal rarity keep their order, which is why Sproutling
    // stands between the Embercubs.
    EXPECT_EQ(Names(CardGameManager::cards()),
              (std::vector<std::string>{"Ripplet", "Ripplet", "Embercub", "Sproutling", "Embercub", "Embercub"}));
    const auto& data = CardGameManager::cardsData();
    ASSERT_EQ(data.size(), 6u);
    std::vector<int> rarities;
    for (const auto& card : data)
        rarities.push_back(card->valueRarity);
    EXPECT_EQ(rarities, (std::vector<int>{1, 1, 2, 2, 2, 2}));
    EXPECT_TRUE(data[2]->isShiny && data[4]->isShiny && data[5]->isShiny);
    EXPECT_TRUE(data[3]->isFirstEdition && !data[3]->isShiny);
    EXPECT_EQ(std::set<const Game::CardInstanceData*>(
                  {data[0].get(), data[1].get(), data[2].get(), data[3].get(), data[4].get(), data[5].get()})
                  .size(),
              6u);  // every duplicate is an instance of its own
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Log),
              (std::vector<std::string>{"rolled dupe card", "rolled dupe card", "rolled dupe card"}));
    // An empty script proves the exact number of draws: six integers and six floats for the three
    // cards, then one integer for each of the three duplicates.
    EXPECT_EQ(script->RemainingUInts() + script->RemainingFloats(), 0u);
}

TEST(RollPack, OfThreeCardsHasNoDuplicate)
{
    CardsWorld world;
    world.Build();
    // The three regular draws already fill a pack of this size, so the script below holds no
    // numbers for duplicates.
    world.Balance().activeData->cardsPerPack = 3;
    auto script = world.Script();
    script->QueueUInts({0, 0, 10, 0, 20, 0});
    script->QueueFloats({kMiss, kMiss, kMiss, kMiss, kMiss, kMiss});
    CardGameManager::SetSelectedPacket(world.Pack("Bronze"));
    EXPECT_EQ(Names(CardGameManager::cards()), (std::vector<std::string>{"Embercub", "Ripplet", "Sproutling"}));
    EXPECT_EQ(world.engine.Log().Count(Engine::LogType::Log), 0u);
}

TEST(RollPack, SelectingNotesTheNewCardsAndClearsTheDoubleShinyChance)
{
    CardsWorld world;
    world.Build();
    // A leftover from an earlier round, which the next selection has to drop.
    world.Database().newCardsThisRound.list.push_back({"Stale"});
    world.Own("Embercub", false, false, 4);
    CardGameManager::isDoubleShinyChance() = true;
    Engine::Random::InitState(5);
    CardGameManager::SetSelectedPacket(world.Pack("Starter"));
    EXPECT_FALSE(CardGameManager::isDoubleShinyChance());
    EXPECT_EQ(CardGameManager::selectedPacket(), world.Pack("Starter"));
    // Counts cards, not designs: a second copy of an unowned card is counted again, and so is a
    // shiny or first edition Embercub, because ownership goes by variant.
    std::size_t fresh = 0;
    for (std::size_t i = 0; i < CardGameManager::cards().size(); ++i) {
        if (CardGameManager::cards()[i]->name != "Embercub" || CardGameManager::cardsData()[i]->isShiny ||
            CardGameManager::cardsData()[i]->isFirstEdition) {
            ++fresh;  // nothing else is owned
        }
    }
    const auto& round = world.Database().newCardsThisRound.list;
    EXPECT_EQ(round.size(), fresh);
    EXPECT_TRUE(std::none_of(round.begin(), round.end(), [](const auto& entry) { return entry.cardName == "Stale"; }));
}

TEST(RollPack, APackOpeningRetryOfTheStageRunnerRollsTheSelectedPackAgain)
{
    CardsWorld world;
    world.Build();
    CardGameManager::SetSelectedPacket(world.Pack("Starter"));
    // Copied by value: the shared pointers keep the first roll alive, so a new instance cannot
    // reuse an old address and pass for an old card in the comparison below.
    const std::vector<std::shared_ptr<Game::CardInstanceData>> first = CardGameManager::cardsData();
    CardGameManager::isDoubleShinyChance() = true;  // the try-again video was watched
    Game::IPackSelection* packs = Game::UpwardHook<Game::IPackSelection>::Current();
    ASSERT_NE(packs, nullptr);

    // Three draws of the first design at rarity 1, each shiny draw at 0.08 (shiny only at the doubled 0.05), no
    // first edition; then the three duplicates.
    auto script = world.Script();
    script->QueueUInts({0, 0, 0, 0, 0, 0});
    script->QueueFloats({0.08f, kMiss, 0.08f, kMiss, 0.08f, kMiss});
    script->QueueUInts({0, 1, 2});
    packs->SelectCurrentPacketAgain();
    EXPECT_EQ(CardGameManager::selectedPacket(), world.Pack("Starter"));
    ASSERT_EQ(CardGameManager::cardsData().size(), 6u);
    for (const std::shared_ptr<Game::CardInstanceData>& card : CardGameManager::cardsData()) {
        // 0.08 lies above the plain chance of 0.05 and below the doubled 0.10, so a shiny card
        // here proves that the flag was still set during the roll and was cleared afterwards.
        EXPECT_TRUE(card->isShiny);
        EXPECT_EQ(std::count(first.begin(), first.end(), card), 0);  // rolled anew
    }
    EXPECT_FALSE(CardGameManager::isDoubleShinyChance());
    EXPECT_EQ(script->RemainingUInts() + script->RemainingFloats(), 0u);
    EXPECT_FALSE(world.engine.Log().Contains(Engine::LogType::Warning, Game::IPackSelection::kUnsetWarning));
}

struct LimitCase {
    const char* name;
    int regularSleevesFilled;  // of the 54; no gold sleeve is filled
    bool goldFilled;
    bool withBinderObject;
    float expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name when a
// case fails, instead of the bytes of the struct.
void PrintTo(const LimitCase& row, std::ostream* out)
{
    *out << row.name;
}

class GoldPriceLimit : public testing::TestWithParam<LimitCase> {};

// The expected limit is 2000 plus 623000 times the share (unlocked sleeves - 9 gold cards) / 54
// regular sleeves, and not below 2000. With 36 filled the share is 27 / 54, giving 313500; with 5
// it would be negative, so the floor holds; with all 63 it is 1, giving 625000.
TEST_P(GoldPriceLimit, GrowsAsTheNonGoldSleevesFill)
{
    const LimitCase& row = GetParam();
    CardsWorld world;
    world.Build();
    if (row.withBinderObject) world.engine.CreateObject("Binder").AddComponent<Game::Binder>();
    int filled = 0;
    for (const auto& card : world.Database().cards) {
        if (card->isGold) {
            if (row.goldFilled) world.Own(card->name, false, false);
            continue;
        }
        // A regular card has three sleeves, plain, shiny and first edition, so the 18 regular
        // cards make 54; a gold card has one, and the nine of them bring the total to 63.
        for (auto [shiny, firstEdition] : {std::pair{false, false}, {true, false}, {false, true}}) {
            // The counter rises for sleeves past the limit too, but the comparison uses its value
            // before the increment, so exactly the requested number is filled.
            if (filled++ < row.regularSleevesFilled) world.Own(card->name, shiny, firstEdition);
        }
    }
    EXPECT_EQ(CardGameManager::GoldPriceLimit(), row.expected);
    EXPECT_EQ(Game::Binder::totalCards(), 63);
    EXPECT_EQ(Game::Binder::totalUnlocked(), row.regularSleevesFilled + (row.goldFilled ? 9 : 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, GoldPriceLimit,
                         testing::Values(LimitCase{"Fresh", 0, false, false, 2000.0f},
                                         LimitCase{"FewerThanTheGoldCards", 5, false, false, 2000.0f},
                                         LimitCase{"Half", 36, false, false, 313500.0f},
                                         LimitCase{"AllButGold", 54, false, false, 625000.0f - 9.0f / 54 * 623000.0f},
                                         LimitCase{"All", 54, true, false, 625000.0f},
                                         LimitCase{"AllWithABinderInTheScene", 54, true, true, 625000.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoldPriceLimitOfAnAllGoldCatalogue, IsTheFloorWithoutDividing)
{
    CardsWorld world;
    Game::CardContent content = GameTests::ShippedContent();
    // Without regular cards there are no regular sleeves, so the divisor of the share would be
    // zero.
    std::erase_if(content.cards, [](const auto& card) { return !card->isGold; });
    world.Build(content);
    EXPECT_EQ(CardGameManager::GoldPriceLimit(), 2000.0f);
}

// Pebblet's tier, Silver, decides the source. The gold card and Retired are owned as well, yet
// they do not move the draw to another pack.
TEST(RollPremiumPack, DrawsFromTheHighestTierOwnedAndPricesOnlyThePremiumTierLikeIt)
{
    CardsWorld world;
    world.Build();
    world.Own("Sproutling", false, false);  // tier 2
    world.Own("Pebblet", false, false);     // tier 3
    world.Own("Gilded Titan", false, false);
    world.Own("Retired", false, false);
    std::vector<double> bases;
    for (const auto& tier : world.Balance().activeData->packets)
        bases.push_back(tier.baseValue);
    // Entry 6 of the packets is the premium one. Its base value is the one number the roll may
    // rewrite: 40 for this collection, against 4 for an empty one in the next test. The other
    // tiers must keep theirs.
    bases[6] = 40;

    CardGameManager::SetSelectedPacket(world.Pack("IAP"));
    std::vector<double> after;
    for (const auto& tier : world.Balance().activeData->packets)
        after.push_back(tier.baseValue);
    EXPECT_EQ(after, bases);
    for (const auto& card : CardGameManager::cardsData())
        EXPECT_EQ(card->packetID, "Silver");
}

TEST(RollPremiumPack, OfAnEmptyCollectionDrawsFromTheFirstPack)
{
    CardsWorld world;
    world.Build();
    CardGameManager::SetSelectedPacket(world.Pack("IAP"));
    for (const auto& card : CardGameManager::cardsData())
        EXPECT_EQ(card->packetID, "Starter");
    EXPECT_EQ(world.Balance().activeData->packets[6].baseValue, 4);
}

// Nothing is owned, so the gold price limit is at its floor of 2000. The forced count is checked
// on direct rolls; the count the game picks by itself is then collected over thirty seeds.
TEST(RollPremiumPack, HoldsOneOrTwoGoldCardsBelowTheLimit)
{
    CardsWorld world;
    world.Build();
    std::set<int> counts;
    for (int seed = 1; seed <= 30; ++seed) {
        Engine::Random::InitState(seed);
        // Assigning the packet through the reference does not roll, unlike SetSelectedPacket, so
        // the direct call below is free to choose its own arguments.
        CardGameManager::selectedPacket() = world.Pack("IAP");
        for (int forced : {1, 2}) {
            const auto pack = CardGameManager::RollCurrentPack(3, 3, 0, false, forced);  // no duplicates
            EXPECT_EQ(CountGold(pack), forced);
            for (const auto& card : pack.cards)
                EXPECT_TRUE(!card->isGold || card->goldPrice < 2000) << card->name;
        }
        CardGameManager::SetSelectedPacket(world.Pack("IAP"));
        counts.insert(static_cast<int>(std::count_if(CardGameManager::cards().begin(), CardGameManager::cards().end(),
                                                     [](const auto& card) { return card->isGold; })));
    }
    // A std::set is ordered, so its first element is the smallest number of gold cards seen with
    // any of the seeds.
    EXPECT_GE(*counts.begin(), 1);
}

// Filling 62 of the 63 sleeves puts the limit at 2000 + 53 / 54 * 623000, about 613463, which lets
// the Titan in. It is the one gold card still missing, so both forced places go to it, even though
// that repeats the design.
TEST(RollPremiumPack, PrefersGoldCardsNewToThePlayerAndTakesTheirPackFromTheSource)
{
    CardsWorld world;
    world.Build();
    for (const auto& card : world.Database().cards) {  // every sleeve but the Titan's: the limit is above 600000
        if (card->isGold) {
            if (card->name != "Gilded Titan") world.Own(card->name, false, false);
            continue;
        }
        world.Own(card->name, false, false);
        world.Own(card->name, true, false);
        world.Own(card->name, false, true);
    }
    CardGameManager::selectedPacket() = world.Pack("IAP");
    const auto pack = CardGameManager::RollCurrentPack(3, 3, 0, false, 2);
    ASSERT_EQ(pack.cards.size(), 3u);
    EXPECT_EQ(pack.cards[0], world.Card("Gilded Titan"));
    EXPECT_EQ(pack.cards[1], world.Card("Gilded Titan"));
    EXPECT_EQ(pack.cardsData[0]->packetID, "Ruby");  // the highest tier of a regular card owned: Shade's 4
    EXPECT_EQ(pack.cardsData[0]->valueRarity, 1);
}

TEST(RollPremiumPack, WithNoGoldBelowTheLimitKeepsTheRegularCardWithAnError)
{
    CardsWorld world;
    world.Build();
    // With its price raised above the floor of 2000, no gold card is left that a new player's
    // premium pack may hold.
    world.Card("Gilded Pup")->goldPrice = 2500;
    CardGameManager::selectedPacket() = world.Pack("IAP");
    const auto pack = CardGameManager::RollCurrentPack(3, 3, 0, false, 1);
    EXPECT_EQ(pack.cards.size(), 3u);
    EXPECT_EQ(CountGold(pack), 0);
    EXPECT_EQ(
        world.engine.Log().Messages(Engine::LogType::Error),
        std::vector<std::string>{"CardGameManager: no gold card is priced below 2000; the pack keeps a regular card."});
}

// Tidalord is the single gap in the collection, so the steered draw has to find it whatever the
// seed. Equal rarities then leave that first draw at the front of the pack, where the test looks
// for it.
TEST(RollPack, SteersItsFirstDrawsTowardsCardsTheCollectionLacks)
{
    CardsWorld world;
    world.Build();
    for (const auto& card : world.Database().cards) {  // every variant of every card but Tidalord is owned
        if (card->name == "Tidalord") continue;
        world.Own(card->name, false, false, 4);
        world.Own(card->name, true, false, 4);
        world.Own(card->name, true, true, 4);
    }
    CardGameManager::selectedPacket() = world.Pack("Starter");
    for (int seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        const auto pack = CardGameManager::RollCurrentPack(3, 1, 0, false, 0);
        ASSERT_EQ(pack.cards.size(), 3u);
        EXPECT_EQ(pack.cards[0]->name, "Tidalord") << "seed " << seed;  // Starter's cards are all of rarity 1
    }
}

// Level-card progression at level 0, where set_01 requires Embercub, Ripplet and Blazefang.
class SetGuard : public testing::Test {
protected:
    // The switch has to be set before Build for the world to come up in the level-card mode.
    SetGuard()
    {
        world.SetSwitch("uselevelProgressionMode", true);
        world.Build();
    }

    // Gathers names in a set so that duplicates of one design count once; a result of 3 means that
    // the pack holds the whole set.
    static int RequiredIn(const std::vector<std::shared_ptr<Game::CardMetaData>>& cards)
    {
        std::set<std::string> names;
        for (const auto& card : cards) {
            if (card->name == "Embercub" || card->name == "Ripplet" || card->name == "Blazefang")
                names.insert(card->name);
        }
        return static_cast<int>(names.size());
    }

    CardsWorld world;
};

TEST_F(SetGuard, NeverLetsAPackHoldTheWholeSetWhileNoneIsOwned)
{
    for (int seed = 1; seed <= 150; ++seed) {
        Engine::Random::InitState(seed);
        CardGameManager::SetSelectedPacket(world.Pack("Starter"));
        EXPECT_LT(RequiredIn(CardGameManager::cards()), 3) << "seed " << seed;
    }
    // Shows that the guard really stepped in for at least one seed; without this the loop above
    // could pass by luck of the draw.
    EXPECT_TRUE(world.engine.Log().Contains(
        Engine::LogType::Log, "rolled new card to avoid player getting all 3 cards for set in this round"));
}

// At level 0 a card with minimum level 9 cannot be drawn, so a redraw can never leave the required
// set. The search has to give up and keep a card, so that the roll ends with a full pack instead
// of looping on.
TEST_F(SetGuard, KeepsTheCardAfterTwoHundredFailedRedraws)
{
    for (const auto& card : world.Database().cards) {  // only required cards are left to draw
        if (card->name != "Embercub" && card->name != "Ripplet" && card->name != "Blazefang")
            card->minimumLevelToShow = 9;
    }
    CardGameManager::selectedPacket() = world.Pack("Starter");
    const auto pack = CardGameManager::RollCurrentPack(3, 0, 0, false, 0);
    EXPECT_EQ(pack.cards.size(), 3u);
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Log),
              (std::vector<std::string>{"Unable to find a card not required for level set",
                                        "rolled new card to avoid player getting all 3 cards for set in this round"}));
}

TEST_F(SetGuard, CountsThePlayersPackForTheOpponentWhoDrawsEveryCard)
{
    // The player's pack already holds two of the three required cards. The opponent's hand must
    // then contain none of the three, not merely lack Blazefang, which would complete the set.
    CardGameManager::cards() = {world.Card("Embercub"), world.Card("Ripplet")};
    CardGameManager::selectedPacket() = world.Pack("Starter");
    for (int seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        const auto hand = CardGameManager::RollCurrentPack(5, 0, 0, true, 0);
        EXPECT_EQ(hand.cards.size(), 5u);  // no duplicates for the opponent
        EXPECT_EQ(RequiredIn(hand.cards), 0) << "seed " << seed;
    }
    EXPECT_FALSE(world.engine.Log().Contains(Engine::LogType::Log, "rolled dupe card"));
}

TEST_F(SetGuard, RestsOnceARequiredCardIsOwned)
{
    // One owned card is enough to switch the guard off. The loop stops at the first seed that
    // yields the whole set, and the missing log line shows that no card was replaced on the way.
    CardGameManager::numberOfCardsGot() = 1;
    bool whole = false;
    for (int seed = 1; seed <= 300 && !whole; ++seed) {
        Engine::Random::InitState(seed);
        CardGameManager::SetSelectedPacket(world.Pack("Starter"));
        whole = RequiredIn(CardGameManager::cards()) == 3;
    }
    EXPECT_TRUE(whole);
    EXPECT_FALSE(world.engine.Log().Contains(
        Engine::LogType::Log, "rolled new card to avoid player getting all 3 cards for set in this round"));
}

TEST(SelectedPrice, IsKeptForTheCollectingScreen)
{
    CardsWorld world;
    world.Build();
    // The accessor returns a reference to shared state, so the price stored by one screen can be
    // read by another.
    CardGameManager::selectedPrice() = world.Balance().GetPacketCost(*world.Pack("Silver"));
    EXPECT_EQ(CardGameManager::selectedPrice(), 150);
}

}  // namespace
