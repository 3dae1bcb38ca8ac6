/*
 * Counts binder sleeves from a small hand-made catalogue and a list of owned cards, with no scene
 * needed. A family gives one page of nine sleeves, and a sleeve is filled at most once for its
 * generation and finish, so duplicates add nothing. The last test goes through
 * Binder::RefreshSleevesForCount in a full CardsWorld and checks the returned totals, the stored
 * totals and the event.
 */
#include "game/cards/binder/BinderCounter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/binder/Binder.h"
#include "game/cards/model/CardMetaData.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::BinderCounter;
using Game::CardDatabase;
using GameTests::CardsWorld;

std::shared_ptr<Game::CardMetaData> Design(const std::string& name, const std::string& family, int generation)
{
    auto card = std::make_shared<Game::CardMetaData>();
    card->name = name;
    card->family = family;
    card->generation = generation;
    return card;
}

// The saved entry already has its instance once constructed from a name, so the flags are written
// straight through it.
CardDatabase::SavedCard Owned(const std::string& name, bool shiny, bool firstEdition, int rarity = 1)
{
    CardDatabase::SavedCard entry{name};
    entry.instance->isShiny = shiny;
    entry.instance->isFirstEdition = firstEdition;
    entry.instance->valueRarity = rarity;
    return entry;
}

// Returns -1 for an absent family, which keeps a missing page distinct from a page with nothing
// unlocked.
int UnlockedOf(const BinderCounter::Count& count, const std::string& family)
{
    for (const auto& page : count.families) {
        if (page.name == family) return page.unlocked;
    }
    return -1;
}

class BinderCounting : public testing::Test {
protected:
    // Families are interleaved and have gaps: Birch lacks generation 2 and Gold has only 1, 4 and
    // 9. Each still makes one whole page, so the total is 3 x 9 = 27.
    std::vector<std::shared_ptr<Game::CardMetaData>> catalogue = {
        Design("A1", "Ash", 1),  Design("B1", "Birch", 1), Design("A2", "Ash", 2),  Design("A3", "Ash", 3),
        Design("G1", "Gold", 1), Design("G4", "Gold", 4),  Design("G9", "Gold", 9), Design("B3", "Birch", 3)};
};

TEST_F(BinderCounting, HasOnePageOfNineSleevesPerFamilyInCatalogueOrder)
{
    const auto count = BinderCounter::CountSleeves(catalogue, {});
    ASSERT_EQ(count.families.size(), 3u);
    EXPECT_EQ(count.families[0].name, "Ash");
    EXPECT_EQ(count.families[1].name, "Birch");
    EXPECT_EQ(count.families[2].name, "Gold");
    EXPECT_EQ(count.totalCards, 27);
    EXPECT_EQ(count.totalUnlocked, 0);
}

TEST_F(BinderCounting, FillsOneSleevePerGenerationAndFinish)
{
    const auto count = BinderCounter::CountSleeves(
        catalogue, {Owned("A1", false, false), Owned("A1", false, false, 3),  // one plain sleeve, however many copies
                    Owned("A1", true, false), Owned("A1", true, true),        // a shiny first edition fills the
                    Owned("A2", true, true),                                  // first-edition sleeve, not the shiny
                    Owned("B3", false, true), Owned("Retired", false, false)});
    EXPECT_EQ(UnlockedOf(count, "Ash"), 4);  // A1 plain, A1 shiny, A1 first edition, A2 first edition
    EXPECT_EQ(UnlockedOf(count, "Birch"), 1);
    // Ash gives 4 and Birch 1; "Retired" is not in the catalogue and fills no sleeve.
    EXPECT_EQ(count.totalUnlocked, 5);
}

TEST_F(BinderCounting, LaysOutAGoldPageAsNineGenerationsOfPlainCards)
{
    const auto count = BinderCounter::CountSleeves(
        catalogue, {Owned("G1", false, false), Owned("G4", false, false), Owned("G9", false, false),
                    Owned("G9", true, false)});  // a gold page has no shiny sleeve
    EXPECT_EQ(UnlockedOf(count, "Gold"), 3);
}

TEST(BinderRefresh, StoresTheTotalsAndRaisesTheEventWithNoBinderInTheScene)
{
    CardsWorld world;
    world.Build();
    int raised = 0;
    Game::Binder::onTotalChanged().Connect([&raised] { ++raised; });
    world.Own("Embercub", true, true);
    world.Own("Gilded Pup", false, false);
    const auto totals = Game::Binder::RefreshSleevesForCount();
    EXPECT_EQ(totals.totalCards, 63.0);
    // The shiny first edition fills one sleeve and the plain gold card another.
    EXPECT_EQ(totals.totalUnlocked, 2.0);
    EXPECT_EQ(Game::Binder::totalCards(), 63);
    EXPECT_EQ(Game::Binder::totalUnlocked(), 2);
    EXPECT_EQ(raised, 1);
}

}  // namespace
