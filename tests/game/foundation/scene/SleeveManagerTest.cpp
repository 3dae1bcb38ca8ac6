/*
 * Checks the names that authoring gives to sleeves and cards, the acquired flags kept in
 * PlayerPrefs and the choice of the current sleeve. A flag's key is the sleeve name followed by
 * the card's unique id, so OnValidate, which gives the names, has to run before flags are read or
 * written. The id comes from a reader function that is set on the class and shared by its
 * managers. Most tests use two sleeves with the same card; the index tests build their own number
 * of sleeves.
 */
#include "game/foundation/scene/SleeveManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "tests/game/foundation/CardStandIns.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SleeveManager;
using Strings = std::vector<std::string>;

std::shared_ptr<Game::CardMetaData> Design(const std::string& uniqueID)
{
    auto design = std::make_shared<Game::CardMetaData>();
    design->uniqueID = uniqueID;
    return design;
}

class SleeveManagerTest : public testing::Test {
protected:
    SleeveManagerTest()
    {
        // Set anew for each test because the reader is static and one test removes it.
        SleeveManager::SetUniqueIdReader([](const Game::CardMetaData& card) { return card.uniqueID; });
        for (int i = 0; i < 2; ++i)
            manager.sleeves.push_back(std::make_shared<SleeveManager::Sleeve>());
        // Both sleeves get the same design on purpose, so the sleeve name is the sole difference
        // between their keys.
        manager.sleeves[0]->cards[0].cardData = Design("C001");
        manager.sleeves[1]->cards[0].cardData = Design("C001");
        // Names the sleeves "SLEEVE 1" and "SLEEVE 2", the prefixes that the flag tests expect.
        manager.OnValidate();
    }

    Engine::TestEngine engine;
    SleeveManager& manager = engine.CreateObject("Sleeves").AddComponent<SleeveManager>();
};

TEST_F(SleeveManagerTest, AuthoringNamesSleevesAndCardsAndCutsToNine)
{
    auto big = std::make_shared<SleeveManager::Sleeve>();
    // Two cards more than the limit of nine, so the cut has something to remove.
    big->cards.resize(11);
    big->cards[0].cardData = Design("C007");
    big->cards[0].isShiny = true;
    big->cards[1].cardData = Design("C008");
    big->cards[1].isFirstEdition = true;
    big->cards[2].cardData = Design("C009");
    big->cards[2].isShiny = big->cards[2].isFirstEdition = true;
    manager.sleeves.push_back(big);
    manager.OnValidate();

    // Numbers in names start at 1, so the sleeve at index 2 is "SLEEVE 3".
    EXPECT_EQ(manager.sleeves[0]->name, "SLEEVE 1");
    EXPECT_EQ(manager.sleeves[2]->name, "SLEEVE 3");
    ASSERT_EQ(big->cards.size(), 9u);
    // The name is the design's id followed by the marks that apply, shiny before first edition; a
    // card without a design is "<EMPTY>".
    EXPECT_EQ(big->cards[0].name, "C007 SHINY");
    EXPECT_EQ(big->cards[1].name, "C008 FIRST EDITION");
    EXPECT_EQ(big->cards[2].name, "C009 SHINY FIRST EDITION");
    EXPECT_EQ(big->cards[3].name, "<EMPTY>");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), Strings{"Sleeve size above 9"});
}

TEST_F(SleeveManagerTest, EachSleeveKeepsItsOwnAcquiredFlags)
{
    const SleeveManager::Card& first = manager.sleeves[0]->cards[0];
    const SleeveManager::Card& second = manager.sleeves[1]->cards[0];
    // Works on a const card because the flag lives in PlayerPrefs and not in the card.
    first.SetIsAcquired(true);

    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SLEEVE 1C001", -1), 1);
    EXPECT_TRUE(first.isAcquired());
    EXPECT_FALSE(second.isAcquired());
    Engine::PlayerPrefs::SetInt("SLEEVE 2C001", 2);  // only 1 means acquired
    EXPECT_FALSE(second.isAcquired());
    first.SetIsAcquired(false);
    // Clearing the flag stores 0 and keeps the key; a deleted key would return -1 here.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SLEEVE 1C001", -1), 0);
    EXPECT_FALSE(first.isAcquired());
}

TEST_F(SleeveManagerTest, WithoutAKeyACardHasNoFlag)
{
    // This slot has no design, so its key would shrink to the bare sleeve name, which must never
    // be written.
    const SleeveManager::Card& empty = manager.sleeves[0]->cards[1];
    EXPECT_FALSE(empty.isAcquired());
    empty.SetIsAcquired(true);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("SLEEVE 1"));

    // Now the card has a design, but without a reader there is no id to build a key from.
    SleeveManager::SetUniqueIdReader(nullptr);
    const SleeveManager::Card& card = manager.sleeves[0]->cards[0];
    card.SetIsAcquired(true);
    EXPECT_FALSE(card.isAcquired());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("SLEEVE 1C001"));
    // The missing design is reported on both calls, the missing reader just once although it was
    // also met twice.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (Strings{"Sleeve card '<EMPTY>' has no design; it has no flag.",
                       "Sleeve card '<EMPTY>' has no design; it has no flag.",
                       "SleeveManager: no unique-id reader is set; sleeve cards have no flags."}));
}

// `index` 0 means that the test stores no index at all.
struct IndexCase {
    const char* name;
    int sleeves;
    int index;
    int expected;  // -1: none
    bool warned;
};

class SleeveManagerIndexTest : public testing::TestWithParam<IndexCase> {
protected:
    Engine::TestEngine engine;
    SleeveManager& manager = engine.CreateObject("Sleeves").AddComponent<SleeveManager>();
};

TEST_P(SleeveManagerIndexTest, CurrentSleeveFallsBackToTheFirst)
{
    for (int i = 0; i < GetParam().sleeves; ++i)
        manager.sleeves.push_back(std::make_shared<SleeveManager::Sleeve>());
    manager.OnValidate();
    // Skipping 0 leaves the stored index unset, which is how FreshInstall checks the default.
    if (GetParam().index != 0) manager.SetCurrentSleeveIndex(GetParam().index);

    const std::shared_ptr<SleeveManager::Sleeve> current = manager.CurrentSleeve();
    if (GetParam().expected < 0) {
        EXPECT_EQ(current, nullptr);
    } else {
        EXPECT_EQ(current, manager.sleeves[static_cast<std::size_t>(GetParam().expected)]);
    }
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), GetParam().warned ? 1u : 0u);
}

// With three sleeves the valid indices are 0 to 2, so 3 is the first one outside. A bad index
// warns and gives the first sleeve; with no sleeves there is nothing to fall back to, and the
// result is null.
INSTANTIATE_TEST_SUITE_P(Cases, SleeveManagerIndexTest,
                         testing::Values(IndexCase{"FreshInstall", 3, 0, 0, false}, IndexCase{"Stored", 3, 2, 2, false},
                                         IndexCase{"PastTheEnd", 3, 3, 0, true}, IndexCase{"Negative", 3, -1, 0, true},
                                         IndexCase{"NoSleeves", 0, 0, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SleeveManagerTest, OutOfRangeIndexIsNamedInTheWarning)
{
    manager.SetCurrentSleeveIndex(7);
    EXPECT_EQ(manager.CurrentSleeve(), manager.sleeves[0]);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{"Current sleeve index 7 is outside the 2 sleeves; sleeve 0 is used."});
}

}  // namespace
