/*
 * Exercises the card database through its four lists: the collection, the battle record, the
 * recent pack and the cards new this round. The first half covers decisions: whether a pulled card
 * is new, when a power enters the battle record, and how a hand splits into kept and traded cards.
 * The second half covers storage: each list is JSON text in the preferences, read when the world
 * is built and written again by the saving calls. Tests that need stored data therefore set the
 * preferences before Build. In memory the lists may share one instance object; after a reload they
 * do not.
 */
#include "game/cards/database/CardDatabase.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/json/JsonUtility.h"
#include "engine/runtime/Random.h"
#include "game/cards/rolling/CardGameManager.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/support/TempDir.h"

namespace {

using Game::CardDatabase;
using Cards = CardDatabase::Cards;
using GameTests::CardsWorld;

// One copy of a design as the new-card rule sees it: the two flags pick which owned copies it is
// compared with, and the rarity decides within them.
struct Variant {
    bool shiny;
    bool firstEdition;
    int rarity;
};

// The outcome depends on the order of the owned copies as well as on their content. With plain
// copies of rarity 1 then 3 a pulled 2 is new, because it beats the first; with 3 then 1 it is
// not.
struct NewCardCase {
    const char* name;
    std::vector<Variant> owned;  // in collection order
    Variant pulled;
    bool levelProgression;
    bool expectedNew;
};

// GoogleTest finds this function through the argument's namespace and prints the row's name
// instead of the raw bytes of the struct, so it has to stay in the namespace of NewCardCase.
void PrintTo(const NewCardCase& row, std::ostream* out)
{
    *out << row.name;
}

class IsNewCard : public testing::TestWithParam<NewCardCase> {};

TEST_P(IsNewCard, ComparesWithTheFirstOwnedCopyOfEachVariantAndSavesANewCard)
{
    const NewCardCase& row = GetParam();
    CardsWorld world;
    world.SetSwitch("uselevelProgressionMode", row.levelProgression);
    world.Build();
    // The copies go in one by one in row order, which makes the first of a variant in the row the
    // first one the rule meets.
    for (const Variant& copy : row.owned)
        world.Own("Embercub", copy.shiny, copy.firstEdition, copy.rarity);
    auto pulled = world.Instance("Starter", row.pulled.shiny, row.pulled.firstEdition, row.pulled.rarity);

    EXPECT_EQ(world.Database().SavePulledCard(*world.Card("Embercub"), pulled), row.expectedNew);
    const auto& collection = world.Database().savedCards.list;
    ASSERT_EQ(collection.size(), row.owned.size() + (row.expectedNew ? 1 : 0));
    if (row.expectedNew) EXPECT_EQ(collection.back().instance, pulled);  // the same object, appended last
}

// With the mode off, a first edition is held back by a shiny first edition and not by a plain one:
// an owned shiny copy of rarity 2 stops a plain pull of rarity 4, while an owned plain copy of
// rarity 4 does not stop a plain pull of rarity 1. With the mode on, each kind meets its own kind,
// so the shiny copy no longer stops the plain pull, and 2 against 2 is not new.
INSTANTIATE_TEST_SUITE_P(
    Rows, IsNewCard,
    testing::Values(
        NewCardCase{"FirstPull", {}, {false, false, 1}, false, true},
        NewCardCase{"SamePlainRarityAgain", {{false, false, 1}}, {false, false, 1}, false, false},
        NewCardCase{
            "PlainComparedWithTheFirstCopy", {{false, false, 1}, {false, false, 3}}, {false, false, 2}, false, true},
        NewCardCase{"PlainBelowTheFirstCopy", {{false, false, 3}, {false, false, 1}}, {false, false, 2}, false, false},
        NewCardCase{"ShinyNotBeatingAShiny", {{true, false, 2}}, {true, false, 2}, false, false},
        NewCardCase{"ShinyBeatingAShiny", {{true, false, 2}}, {true, false, 3}, false, true},
        NewCardCase{"ShinyAgainstOnlyAPlain", {{false, false, 4}}, {true, false, 1}, false, true},
        NewCardCase{"FirstEditionAgainstOnlyAPlain", {{false, false, 1}}, {false, true, 1}, false, true},
        NewCardCase{"PlainFirstEditionUnderAShinyOne", {{true, true, 2}}, {false, true, 4}, false, false},
        NewCardCase{"ShinyFirstEditionAtItsRarity", {{true, true, 2}}, {true, true, 2}, false, false},
        NewCardCase{"ShinyFirstEditionAboveItsRarity", {{true, true, 2}}, {true, true, 3}, false, true},
        NewCardCase{"PlainFirstEditionsDecideNothingWithoutTheMode", {{false, true, 4}}, {false, true, 1}, false, true},
        NewCardCase{"ModeOnComparesEachFirstEditionKindApart", {{true, true, 2}}, {false, true, 1}, true, true},
        NewCardCase{"ModeOnPlainFirstEditionNotBeaten", {{false, true, 2}}, {false, true, 2}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardDatabaseBattleRecord, GrowsWhenAPowerBeatsEveryCopyOfTheNameEvenWithSaveOff)
{
    CardsWorld world;
    world.Build();
    CardDatabase& database = world.Database();
    const auto embercub = world.Card("Embercub");
    auto weak = world.Instance("Starter", false, false, 1, 3);
    // Save is off in this call, so the collection stays empty although the answer is true. The
    // battle record grows all the same, since Embercub has no recorded power yet.
    EXPECT_TRUE(database.IsNewCard(*embercub, weak, false, false));
    EXPECT_TRUE(database.savedCards.list.empty());
    ASSERT_EQ(database.savedBattleCards.list.size(), 1u);

    database.IsNewCard(*embercub, weak, false, false);  // the same object again: its power is recorded
    database.IsNewCard(*embercub, world.Instance("Starter", false, false, 1, 2), false, false);
    database.IsNewCard(*world.Card("Ripplet"), world.Instance("Starter", false, false, 1, 1), false, false);
    auto strong = world.Instance("Starter", false, false, 1, 4);
    database.IsNewCard(*embercub, strong, false, false);

    // Of the five calls three add an entry: Embercub with 3, Ripplet with 1 as the first of its
    // name, and Embercub with 4. The repeated 3 and the 2 do not beat the recorded 3. The stronger
    // copy is appended and the weaker one stays, so one name can hold several entries.
    ASSERT_EQ(database.savedBattleCards.list.size(), 3u);
    EXPECT_EQ(database.savedBattleCards.list[0].instance, weak);
    EXPECT_EQ(database.savedBattleCards.list[1].cardName, "Ripplet");
    EXPECT_EQ(database.savedBattleCards.list[2].instance, strong);
    // The stored text has to match the list in memory, which shows that the record is written even
    // by calls that do not save the card.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kSavedBattleCardsKey),
              Engine::JsonUtility::ToJson(database.savedBattleCards));
}

// Splits a hand against the entries noted by earlier pulls. Tests call Pull to choose how many
// entries exist before the split, because the result depends on both the hand and those entries.
class CheckForDuplicates : public testing::Test {
protected:
    CheckForDuplicates() { world.Build(); }

    Cards Card(const char* name, bool shiny, int rarity)
    {
        return {world.Card(name), world.Instance("Starter", shiny, false, rarity), false};
    }
    // Notes the card for the round if it is new but leaves the collection alone. Two equal pulls
    // in a row therefore both count as new and leave two entries.
    void Pull(const Cards& card) { world.Database().AddPulledCard(*card.cardMetaData, card.cardInstanceData); }

    CardsWorld world;
};

TEST_F(CheckForDuplicates, TwoCopiesWithOneEntryKeepOneAndSkipTheOther)
{
    const Cards first = Card("Embercub", false, 1);
    const Cards second = Card("Embercub", false, 1);
    Pull(first);
    // Only the first card was pulled, so one entry stands for two equal cards. The second lands in
    // neither list, and the two results together hold fewer cards than the hand.
    const auto result = world.Database().CheckForDuplicates({first, second});
    ASSERT_EQ(result.nonDupes.size(), 1u);
    EXPECT_EQ(result.nonDupes[0].cardInstanceData, first.cardInstanceData);
    EXPECT_TRUE(result.dupes.empty());
    EXPECT_EQ(result.value, 5);  // 4 x 1.25, rounded up
}

TEST_F(CheckForDuplicates, TwoCopiesWithTwoEntriesKeepOneAndTradeTheOther)
{
    const Cards first = Card("Embercub", false, 1);
    const Cards second = Card("Embercub", false, 1);
    Pull(first);
    Pull(second);
    // Each card now has an entry of its own. The first is kept and the second becomes a duplicate,
    // yet the value is the same 5 as with one entry.
    const auto result = world.Database().CheckForDuplicates({first, second});
    ASSERT_EQ(result.nonDupes.size(), 1u);
    ASSERT_EQ(result.dupes.size(), 1u);
    EXPECT_EQ(result.dupes[0].cardInstanceData, second.cardInstanceData);
    EXPECT_EQ(result.value, 5);
}

TEST_F(CheckForDuplicates, ACardThatWasNotNewIsTradedAndAddsNoValue)
{
    // An owned plain copy of rarity 4 makes the pulled rarity 1 not new, so Pull leaves no entry
    // behind and the card can only go to the duplicates.
    world.Own("Embercub", false, false, 4);
    const Cards old = Card("Embercub", false, 1);
    Pull(old);
    const auto result = world.Database().CheckForDuplicates({old});
    EXPECT_TRUE(result.nonDupes.empty());
    ASSERT_EQ(result.dupes.size(), 1u);
    EXPECT_EQ(result.dupes[0].cardInstanceData, old.cardInstanceData);
    EXPECT_EQ(result.value, 0);
}

TEST_F(CheckForDuplicates, TwoNewRaritiesOfOneDesignAreBothKept)
{
    const Cards common = Card("Embercub", false, 1);
    const Cards rare = Card("Embercub", false, 2);
    Pull(common);
    Pull(rare);
    // Entries are told apart by rarity as well as by name, so rarity 1 and rarity 2 of one design
    // do not count as copies of each other.
    const auto result = world.Database().CheckForDuplicates({common, rare});
    EXPECT_EQ(result.nonDupes.size(), 2u);
    EXPECT_TRUE(result.dupes.empty());
}

TEST_F(CheckForDuplicates, ARolledPackSplitsIntoAsManyCardsAsItHolds)
{
    int sharedNames = 0;  // packs holding one design in two variants, where a design-keyed split lost a card
    for (int seed = 1; seed <= 200; ++seed) {
        // Seeding by the loop counter makes each pack repeatable, and the failure message prints
        // the seed that rolled it.
        Engine::Random::InitState(seed);
        // The added copy's rarity runs through 2, 3, 4, 1 and round again, since it is the seed
        // modulo 4 plus 1.
        world.Own("Embercub", false, false, seed % 4 + 1);  // a growing collection: some cards are not new
        // Choosing the packet fills cards() and cardsData(), two lists matched by index that the
        // inner loop joins into one hand.
        Game::CardGameManager::SetSelectedPacket(world.Pack(seed % 3 == 0 ? "IAP" : "Sapphire"));
        std::vector<Cards> hand;
        std::set<std::pair<std::string, int>> variants;
        std::set<std::string> names;
        for (std::size_t i = 0; i < Game::CardGameManager::cards().size(); ++i) {
            hand.push_back({Game::CardGameManager::cards()[i], Game::CardGameManager::cardsData()[i], false});
            names.insert(hand.back().cardMetaData->name);
            variants.insert({hand.back().cardMetaData->name, hand.back().cardInstanceData->valueRarity});
        }
        // A hand with Embercub at rarity 1 and at rarity 2 adds one name but two variants, so the
        // variant set is larger exactly when some design appears at more than one rarity.
        sharedNames += variants.size() > names.size() ? 1 : 0;
        const auto result = world.Database().CheckForDuplicates(hand);
        // Nothing may get lost here: unlike the hand above with a missing entry, a rolled pack has
        // to come out with as many cards as went in.
        EXPECT_EQ(result.nonDupes.size() + result.dupes.size(), hand.size()) << "seed " << seed;
    }
    // Guards the loop itself: if no pack held one design at two rarities, the size check would
    // pass without ever meeting the hard case.
    EXPECT_GT(sharedNames, 0);
}

TEST(CardDatabaseLists, AreStoredInTheirFieldOrderWithoutThePack)
{
    CardsWorld world;
    world.Build();
    auto card = world.Instance("Bronze", true, false, 2, 3);
    // The sum is not exactly 0.3 in a double. The expected text carries all 17 digits, which shows
    // that the value is written without losing precision.
    card->savedValue = 0.1 + 0.2;
    world.Database().SavePulledCard(*world.Card("Embercub"), card);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kSavedCardsKey),
              R"({"list":[{"cardName":"Embercub","instance":{"packetID":"Bronze","isFirstEdition":false,)"
              R"("isShiny":true,"valueRarity":2,"power":3,"savedValue":0.30000000000000004,"neededForSet":false}}]})");
}

TEST(CardDatabaseLists, AddPulledCardStoresTheNewCardListEvenForACardThatIsNotNew)
{
    CardsWorld world;
    world.Build();
    world.Own("Embercub", false, false, 4);
    world.Database().AddPulledCard(*world.Card("Embercub"), world.Instance("Starter", false, false, 1));
    EXPECT_TRUE(world.Database().newCardsThisRound.list.empty());
    // The key holds an empty list rather than being absent, so the call writes the list even when
    // it added nothing to it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kNewCardsKey), R"({"list":[]})");
}

TEST(CardDatabaseLists, SaveTradedCardsNotesTheNewOnesAndStoresOnce)
{
    CardsWorld world;
    world.Build();
    // The owned Ripplet of rarity 4 makes the traded one of rarity 1 not new, which leaves
    // Embercub as the single entry of the round.
    world.Own("Ripplet", false, false, 4);
    const Cards fresh{world.Card("Embercub"), world.Instance("Starter", false, false, 1), false};
    const Cards old{world.Card("Ripplet"), world.Instance("Starter", false, false, 1), false};
    world.Database().SaveTradedCards({fresh, old});
    ASSERT_EQ(world.Database().newCardsThisRound.list.size(), 1u);
    EXPECT_EQ(world.Database().newCardsThisRound.list[0].instance, fresh.cardInstanceData);
    // The reset has to reach the preferences too; clearing only the list in memory would bring the
    // old entries back at the next start.
    world.Database().ResetNewCards();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kNewCardsKey), R"({"list":[]})");
}

TEST(CardDatabaseLists, AnOpenedPackTakesItsPackIdsAndAChangeInPlaceIsStoredAgain)
{
    CardsWorld world;
    world.Build();
    auto card = world.Instance("Silver", false, false, 1);
    // The instance comes from the Silver pack, so this id disagrees with its pack on purpose.
    // Saving the opened pack has to overwrite it from the pack.
    card->packetID = "stale";
    world.Database().SaveOpenedPack({{world.Card("Pebblet"), card, false}});
    EXPECT_EQ(card->packetID, "Silver");
    ASSERT_EQ(world.Database().recentPack.list.size(), 1u);

    card->power = 8;  // a card view binds it: the recent pack shares the object
    world.Database().UpdateRecentPackSave();
    // Parsing the stored text back keeps the check honest: the list in memory shows the new power
    // anyway, because it holds the same object.
    const auto stored =
        Engine::JsonUtility::FromJson<CardDatabase::SavedCardList>(Engine::PlayerPrefs::GetString("RecentPack"));
    ASSERT_EQ(stored.list.size(), 1u);
    EXPECT_EQ(stored.list[0].instance->power, 8);
    EXPECT_EQ(stored.list[0].instance->packetID, "Silver");
}

TEST(CardDatabaseLists, ACardWithoutAPackKeepsItsIdWithAWarning)
{
    CardsWorld world;
    world.Build();
    // A default instance points to no pack, so there is nothing to take an id from and the one set
    // by hand has to survive.
    auto card = std::make_shared<Game::CardInstanceData>();
    card->packetID = "Bronze";
    world.Database().SavePulledCard(*world.Card("Embercub"), card);
    EXPECT_EQ(world.Database().savedCards.list.at(0).instance->packetID, "Bronze");
    // One save passes through both lists, the battle record first and the collection second, and
    // each gives its own warning. The order of the expected messages follows that path.
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Warning),
              (std::vector<std::string>{
                  "CardDatabase: Embercub joins the battle-card record without a pack; it keeps packetID \"Bronze\".",
                  "CardDatabase: Embercub joins the collection without a pack; it keeps packetID \"Bronze\"."}));
}

TEST(CardDatabaseLists, AnEntryWhoseNameLeftTheCatalogueIsKeptAndResolvesToNoDesign)
{
    CardsWorld world;
    // The list is staged before Build because the database reads it while the world comes up.
    Engine::PlayerPrefs::SetString(
        CardDatabase::kSavedCardsKey,
        R"({"list":[{"cardName":"Retired","instance":{"packetID":"Gone"}},{"cardName":"Embercub"}]})");
    world.Build();
    const auto& collection = world.Database().savedCards.list;
    ASSERT_EQ(collection.size(), 2u);
    EXPECT_EQ(collection[0].GetCard().first, nullptr);
    EXPECT_EQ(collection[0].GetPacket(), nullptr);
    ASSERT_NE(collection[1].instance, nullptr);  // a missing instance reads as a fresh one
    EXPECT_EQ(collection[1].GetCard().first, world.Card("Embercub"));
    EXPECT_EQ(collection[1].instance->valueRarity, 1);
    EXPECT_EQ(world.engine.Log().Count(Engine::LogType::Error), 0u);
}

TEST(CardDatabaseLists, ACorruptListIsLoggedAndStartsEmptyWhileTheOthersLoad)
{
    CardsWorld world;
    Engine::PlayerPrefs::SetString(CardDatabase::kSavedCardsKey, R"({"list":[{"cardName":"Embercub"}]})");
    // The text breaks off in the middle of an entry. The two lists staged around it are valid, so
    // the test can tell one failed list from a failed load.
    Engine::PlayerPrefs::SetString(CardDatabase::kRecentPackKey, R"({"list":[{"cardName":)");
    Engine::PlayerPrefs::SetString(CardDatabase::kNewCardsKey, R"({"list":[{"cardName":"Ripplet"}]})");
    Engine::PlayerPrefs::SetInt("money", 250);
    world.Build();

    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"CardDatabase: the saved list \"RecentPack\" cannot be read and starts empty: "
                                       "JSON parse error: the text is not JSON"});
    EXPECT_TRUE(world.Database().recentPack.list.empty());
    EXPECT_EQ(world.Database().savedCards.list.size(), 1u);
    EXPECT_EQ(world.Database().newCardsThisRound.list.size(), 1u);
    // The unreadable text stays in the preferences as it was; loading replaces only the list in
    // memory and does not write an empty one over it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(CardDatabase::kRecentPackKey), R"({"list":[{"cardName":)");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("money"), 250);
}

// What one run leaves in the four lists: a pulled card shared by the collection and the battle record, a pack.
void PlayARound(CardsWorld& world)
{
    CardDatabase& database = world.Database();
    auto pulled = world.Instance("Bronze", true, false, 2, 5);
    // This call has to come before the save below. Once the shiny copy of rarity 2 is in the
    // collection, the same card is no longer new and the round's list would stay empty.
    database.AddPulledCard(*world.Card("Blazefang"), pulled);
    database.SavePulledCard(*world.Card("Blazefang"), pulled);
    database.SaveOpenedPack({{world.Card("Blazefang"), pulled, false},
                             {world.Card("Ripplet"), world.Instance("Bronze", false, true, 1), false}});
}

std::vector<std::string> StoredLists(const CardDatabase& database)
{
    // Comparing the lists as text checks content and ignores object identity, which changes with a
    // reload.
    return {Engine::JsonUtility::ToJson(database.savedCards), Engine::JsonUtility::ToJson(database.savedBattleCards),
            Engine::JsonUtility::ToJson(database.recentPack), Engine::JsonUtility::ToJson(database.newCardsThisRound)};
}

TEST(CardDatabaseLists, SurviveARestartEachInObjectsOfItsOwn)
{
    Engine::TempDir folder;
    std::vector<std::string> before;
    {
        CardsWorld world({.filePreferences = true, .dataFolder = folder.Path()});
        world.Build();
        PlayARound(world);
        // Taken while the first world is alive. The block then ends and destroys it, so the second
        // world can get the lists only from the folder.
        before = StoredLists(world.Database());
    }
    CardsWorld world({.filePreferences = true, .dataFolder = folder.Path()});
    world.Build();
    EXPECT_EQ(StoredLists(world.Database()), before);
    ASSERT_EQ(world.Database().savedCards.list.size(), 1u);
    // Before the restart both lists held one shared object. Each list is parsed on its own, so a
    // later change to the collection's copy no longer shows in the battle record.
    EXPECT_NE(world.Database().savedCards.list[0].instance, world.Database().savedBattleCards.list[0].instance);
    // Only the pack's id is stored, so the pointer to the pack is null after loading.
    EXPECT_EQ(world.Database().savedCards.list[0].instance->packet, nullptr);
    EXPECT_EQ(world.Database().recentPack.list.size(), 2u);
}

TEST(CardDatabaseLists, SurviveAKilledProcess)
{
    Engine::TempDir folder;
    // The parent forks before it builds a world of its own, so the child starts without a copied
    // engine, and the parent opens the folder only after the child is gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            CardsWorld world({.filePreferences = true, .dataFolder = folder.Path()});
            world.Build();
            PlayARound(world);
            // A distinct exit code reports that the round failed to save. _exit leaves at once, so
            // the child never returns into the test runner it was copied from.
            if (world.Database().savedCards.list.size() != 1) _exit(2);
            // SIGKILL cannot be caught, so only what the saving calls have already handed to the
            // system survives. This covers a killed process, not a power cut.
            raise(SIGKILL);  // no quit, no shutdown, no destructor
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by this very signal is required; a child that left with code 2 or 3 fails here, before
    // the lists are looked at.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    CardsWorld world({.filePreferences = true, .dataFolder = folder.Path()});
    world.Build();
    EXPECT_EQ(world.Database().savedCards.list.size(), 1u);
    EXPECT_EQ(world.Database().savedBattleCards.list.size(), 1u);
    EXPECT_EQ(world.Database().recentPack.list.size(), 2u);
    EXPECT_EQ(world.Database().newCardsThisRound.list.size(), 1u);
    EXPECT_EQ(world.engine.Log().Count(Engine::LogType::Error), 0u) << world.engine.Log().Dump();
}

}  // namespace
