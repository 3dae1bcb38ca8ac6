/*
 * Tests how the current card set advances, fills and persists. Building a world loads the stored
 * levels and, with the level mode on, runs a one-time skip past the sets the collection already
 * completes. Switches, stored levels and staged collections therefore have to be in place before
 * Build. After that, cards fill slots through CardDatabase::isCardForCurrentSet, and the static
 * calls of the manager read or move the current index. That index lives in the preferences, so
 * tests also change it there directly.
 */
#include "game/cards/levels/LevelProgressionManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonUtility.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/rolling/CardGameManager.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/support/TempDir.h"

namespace {

using Game::CardDatabase;
using Game::LevelProgressionManager;
using GameTests::CardsWorld;

// A card to stage as owned. Rarity is left out because these tests complete sets by name and
// variant flags alone.
struct Owned {
    const char* name;
    bool shiny;
    bool firstEdition;
};

// The shipped sets: set_01 needs Embercub plain, Ripplet shiny and Blazefang first edition; set_02 Sproutling plain,
// Sparkit first edition and Wavecrest shiny.
const std::vector<Owned> kSetOne = {{"Embercub", false, false}, {"Ripplet", true, false}, {"Blazefang", false, true}};
const std::vector<Owned> kSetTwo = {{"Sproutling", false, false}, {"Sparkit", false, true}, {"Wavecrest", true, false}};

// Stage a collection in the preference store, where the database reads it when it wakes.
void StageCollection(const std::vector<std::vector<Owned>>& groups)
{
    CardDatabase::SavedCardList collection;
    for (const auto& group : groups) {
        for (const Owned& card : group) {
            // An entry made from a name alone already has an instance of its own, so the flags can
            // be written through the pointer at once and no two entries share them.
            CardDatabase::SavedCard entry{card.name};
            entry.instance->isShiny = card.shiny;
            entry.instance->isFirstEdition = card.firstEdition;
            collection.list.push_back(entry);
        }
    }
    // Uses the database's own key and list type, so the staged text has the form that a real save
    // would leave.
    Engine::PlayerPrefs::SetString(CardDatabase::kSavedCardsKey, Engine::JsonUtility::ToJson(collection));
}

TEST(LevelProgressionSkip, ANewPlayerStaysOnTheFirstLevelAndTheSkipNeverRunsAgain)
{
    Engine::TempDir folder;
    {
        CardsWorld world({.filePreferences = true, .dataFolder = folder.Path()});
        world.SetSwitch("uselevelProgressionMode", true);
        world.Build();
        EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 0);
        // The key is set even though the skip moved nothing, so an empty collection uses up the
        // one run.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(LevelProgressionManager::kFirstTimeKey), 1);
        // Staged inside the block so that it goes into the first world's preferences, which the
        // second world then reads from the same folder.
        StageCollection({kSetOne});  // owned now, but the skip has had its one run
    }
    CardsWorld world({.filePreferences = true, .dataFolder = folder.Path()});
    world.SetSwitch("uselevelProgressionMode", true);
    world.Build();
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 0);
    // The owned cards of set_01 do not count as collected either: without the skip, loading the
    // collection does not fill the slots of the level.
    EXPECT_EQ(LevelProgressionManager::requiredCardsCollected(), 0);
}

TEST(LevelProgressionSkip, MovesPastEveryLevelTheCollectionCompletesAndStoresThem)
{
    CardsWorld world;
    world.SetSwitch("uselevelProgressionMode", true);
    StageCollection({kSetOne, kSetTwo, {{"Pebblet", false, false}}});  // and one of set_03
    world.Build();
    // Two complete sets move the index from 0 to 2. Pebblet fills one of the three slots of
    // set_03, which is not enough to go on and gives a progress of one third.
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 2);
    EXPECT_EQ(LevelProgressionManager::requiredCardsCollected(), 1);
    EXPECT_FLOAT_EQ(LevelProgressionManager::currentLevelProgress(), 1.0f / 3.0f);
    // The levels passed over are stored with their slots filled, not merely stepped across.
    EXPECT_EQ(
        Engine::PlayerPrefs::GetString("Level.set_01"),
        R"({"levelID":"set_01","requiredCards":[)"
        R"({"requiredCard":"Embercub","shiny":false,"firstEdition":false,"hasCard":true,"enemyOfferedCard":false},)"
        R"({"requiredCard":"Ripplet","shiny":true,"firstEdition":false,"hasCard":true,"enemyOfferedCard":false},)"
        R"({"requiredCard":"Blazefang","shiny":false,"firstEdition":true,"hasCard":true,)"
        R"("enemyOfferedCard":false}],"sellPrice":200,"packPurchased":false})");
    // The start order: the card game counts the owned cards of the set the skip reached.
    EXPECT_EQ(Game::CardGameManager::numberOfCardsGot(), 1);
}

TEST(LevelProgressionSkip, NeverLeavesTheLastLevel)
{
    CardsWorld world;
    world.SetSwitch("uselevelProgressionMode", true);
    StageCollection({kSetOne, kSetTwo});
    Game::CardContent content = GameTests::ShippedContent();
    // Cut to two sets before Build, so the collection completes every level there is. The index
    // has to stop at 1, the last valid one, and not run on to 2.
    content.cardSets.resize(2);
    world.Build(content);
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 1);
}

TEST(LevelProgressionSkip, DoesNotRunWithTheModeOff)
{
    CardsWorld world;
    StageCollection({kSetOne});
    world.Build();
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 0);
    EXPECT_EQ(LevelProgressionManager::requiredCardsCollected(), 0);
    // With the mode off the key stays unset, so such a start does not mark the one skip as done.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(LevelProgressionManager::kFirstTimeKey));
}

// Stands on set_01 with nothing owned and the mode on. The counter is connected after Build, so it
// sees only what the checks themselves cause.
class CardForCurrentSet : public testing::Test {
protected:
    CardForCurrentSet()
    {
        world.SetSwitch("uselevelProgressionMode", true);
        world.Build();
        LevelProgressionManager::onRequiredCardCollected().Connect([this] { ++collected; });
    }

    // The two last flags choose the effect of a match. A card from the opponent marks the slot as
    // offered, a player's card with save fills the slot, and a player's card without save only
    // gets the answer.
    bool Check(const char* name, bool shiny, bool firstEdition, bool save, bool fromPlayer)
    {
        return CardDatabase::isCardForCurrentSet(*world.Card(name), *world.Instance("Starter", shiny, firstEdition, 1),
                                                 save, fromPlayer);
    }

    CardsWorld world;
    int collected = 0;
};

TEST_F(CardForCurrentSet, AWrongVariantOrGenerationFillsNothing)
{
    EXPECT_FALSE(Check("Ripplet", false, false, true, true));  // plain where shiny is needed
    EXPECT_FALSE(Check("Embercub", true, false, true, true));  // shiny where plain is needed
    // A copy is changed because the card in the world is shared; name and variant still match the
    // slot, so the generation alone has to cause the refusal.
    Game::CardMetaData otherGeneration = *world.Card("Embercub");
    otherGeneration.generation = 2;
    EXPECT_FALSE(
        CardDatabase::isCardForCurrentSet(otherGeneration, *world.Instance("Starter", false, false, 1), true, true));
    EXPECT_EQ(LevelProgressionManager::requiredCardsCollected(), 0);
    EXPECT_EQ(collected, 0);
}

TEST_F(CardForCurrentSet, TheOpponentOffersEachMissingCardOnce)
{
    // Save is off here, and yet the offer is marked and stored; that flag holds back only what a
    // player's card would change.
    EXPECT_TRUE(Check("Ripplet", true, false, false, false));
    EXPECT_TRUE(LevelProgressionManager::currentLevel()->requiredCards[1].enemyOfferedCard);
    EXPECT_NE(
        Engine::PlayerPrefs::GetString("Level.set_01")
            .find(
                R"("requiredCard":"Ripplet","shiny":true,"firstEdition":false,"hasCard":false,"enemyOfferedCard":true)"),
        std::string::npos);
    // The mark from the first offer makes the second answer false, although the slot is still
    // missing its card.
    EXPECT_FALSE(Check("Ripplet", true, false, false, false));
    EXPECT_EQ(LevelProgressionManager::requiredCardsCollected(), 0);
}

TEST_F(CardForCurrentSet, APlayerCardWithSaveOffAnswersButSetsNothing)
{
    EXPECT_TRUE(Check("Embercub", false, false, false, true));
    EXPECT_EQ(LevelProgressionManager::requiredCardsCollected(), 0);
    EXPECT_FALSE(LevelProgressionManager::currentLevel()->requiredCards[0].enemyOfferedCard);
    // The absent key shows that nothing was written at all, neither an offer nor a filled slot.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Level.set_01"));
    EXPECT_EQ(collected, 0);
}

TEST_F(CardForCurrentSet, APlayerCardWithSaveFillsTheSlotAndIsStoredAtOnce)
{
    EXPECT_TRUE(Check("Embercub", false, false, true, true));
    EXPECT_TRUE(LevelProgressionManager::currentLevel()->requiredCards[0].hasCard);
    EXPECT_EQ(collected, 1);
    EXPECT_NE(Engine::PlayerPrefs::GetString("Level.set_01")
                  .find(R"("requiredCard":"Embercub","shiny":false,)"
                        R"("firstEdition":false,"hasCard":true)"),
              std::string::npos);
    // A filled slot no longer asks for its card, so the repeat is refused and the event is not
    // raised a second time.
    EXPECT_FALSE(Check("Embercub", false, false, true, true));  // filled already
    EXPECT_EQ(collected, 1);
}

TEST(LevelProgressionLoad, CopiesTheStoredPositionsOnlyAndNeverTheSceneFields)
{
    CardsWorld world;
    // Nearly every stored value differs from the scene, so each check below can tell which side
    // won. The stored slot is matched to the scene's by position, not by the card name it carries.
    Engine::PlayerPrefs::SetString(
        "Level.set_01",
        R"({"levelID":"other","requiredCards":[{"requiredCard":"Whatever","shiny":false,"firstEdition":true,)"
        R"("hasCard":true,"enemyOfferedCard":true}],"sellPrice":9,"packPurchased":true})");
    Engine::PlayerPrefs::SetString("Level.set_02", R"({"levelID":)");
    // The empty first slot is a placeholder that pushes the filled one to the second position.
    Engine::PlayerPrefs::SetString("Level.set_03", R"({"requiredCards":[{},{"hasCard":true}]})");
    world.Build();
    const auto& levels = world.Levels().levels;

    const auto& first = levels[0];
    EXPECT_EQ(first.levelID, "set_01");
    EXPECT_EQ(first.sellPrice, 200);
    EXPECT_TRUE(first.packPurchased);
    EXPECT_TRUE(first.requiredCards[0].hasCard);
    EXPECT_FALSE(first.requiredCards[0].shiny);
    EXPECT_TRUE(first.requiredCards[0].firstEdition);  // the stored variant replaces the scene's
    // The offer was stored as true but is not taken over, so a missing card can be offered again
    // after a restart.
    EXPECT_FALSE(first.requiredCards[0].enemyOfferedCard);
    EXPECT_EQ(first.requiredCards[0].requiredCard->name, "Embercub");
    EXPECT_TRUE(first.requiredCards[1].shiny);  // beyond the stored list: the scene's values
    EXPECT_FALSE(first.requiredCards[1].hasCard);

    EXPECT_FALSE(levels[1].requiredCards[0].hasCard);  // unreadable: scene values
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"LevelProgressionManager: the stored level \"Level.set_02\" cannot be read; the "
                                       "level keeps its scene values: JSON parse error: the text is not JSON"});
    EXPECT_FALSE(levels[2].requiredCards[0].hasCard);  // later levels still load
    EXPECT_TRUE(levels[2].requiredCards[1].hasCard);
}

TEST(LevelProgressionIndex, GoesToTheNextLevelOnlyFromACompleteSetBelowTheLast)
{
    CardsWorld world;
    world.Build();
    // No slot is filled yet, so this call has to leave the index at 0.
    LevelProgressionManager::GoToNextLevel();
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 0);
    // The loop takes references into the live level; copies would leave the set incomplete and the
    // next call without effect.
    for (auto& slot : LevelProgressionManager::currentLevel()->requiredCards)
        slot.hasCard = true;
    EXPECT_TRUE(LevelProgressionManager::isSetComplete());
    LevelProgressionManager::GoToNextLevel();
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 1);

    // Index 4 is the last of the five levels, so even a complete set has nowhere to go.
    LevelProgressionManager::SetCurrentLevelIndex(4);
    for (auto& slot : LevelProgressionManager::currentLevel()->requiredCards)
        slot.hasCard = true;
    LevelProgressionManager::GoToNextLevel();
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 4);
}

TEST(LevelProgressionIndex, AStoredIndexOutsideTheListReadsAsTheNearestLevelWithOneWarning)
{
    CardsWorld world;
    Engine::PlayerPrefs::SetInt(LevelProgressionManager::kCurrentLevelKey, 99);
    world.Build();
    // The index is clamped on reading: 99 becomes 4, and the later -3 becomes 0.
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 4);
    EXPECT_EQ(LevelProgressionManager::currentLevel(), &world.Levels().levels[4]);
    for (auto& slot : LevelProgressionManager::currentLevel()->requiredCards)
        slot.hasCard = true;
    LevelProgressionManager::GoToNextLevel();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(LevelProgressionManager::kCurrentLevelKey), 99);  // not rewritten
    Engine::PlayerPrefs::SetInt(LevelProgressionManager::kCurrentLevelKey, -3);
    EXPECT_EQ(LevelProgressionManager::currentLevelIndex(), 0);
    // The index 99 is read several times above but warned about once; the new bad value -3 gets a
    // warning of its own.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Warning),
              (std::vector<std::string>{
                  "LevelProgressionManager: the stored level index 99 is outside the 5 levels; it reads as 4.",
                  "LevelProgressionManager: the stored level index -3 is outside the 5 levels; it reads as 0."}));
}

TEST(LevelProgressionIndex, AnEmptySetHasNoProgress)
{
    CardsWorld world;
    world.Build();
    world.Levels().levels[0].requiredCards.clear();
    // With no slots the share would be 0 divided by 0, so it reads as 0. The set still counts as
    // complete, since no slot is missing, and so the two answers must not be derived from each
    // other.
    EXPECT_EQ(LevelProgressionManager::currentLevelProgress(), 0.0f);
    EXPECT_TRUE(LevelProgressionManager::isSetComplete());
}

TEST(LevelProgressionQuit, StoresEveryLevel)
{
    CardsWorld world;
    world.Build();
    // Changed directly in memory with no saving call, so only the quit can bring it into the
    // preferences.
    world.Levels().levels[3].packPurchased = true;
    Engine::SendApplicationQuit();
    // All five keys have to exist although one level changed, so the quit does not pick out the
    // changed ones.
    for (const char* id : {"set_01", "set_02", "set_03", "set_04", "set_final"})
        EXPECT_TRUE(Engine::PlayerPrefs::HasKey(std::string("Level.") + id)) << id;
    EXPECT_NE(Engine::PlayerPrefs::GetString("Level.set_04").find(R"("packPurchased":true)"), std::string::npos);
}

}  // namespace
