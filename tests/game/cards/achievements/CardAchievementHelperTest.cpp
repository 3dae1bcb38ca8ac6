/*
 * Checks which revealed or owned cards move an achievement on. A reveal goes out through the
 * `onOpenedCard` event, the helper tests the card against its selected conditions, and a match
 * adds a step to the achievement on the same object. At start a helper also looks through the
 * saved collection when no progress is stored. The fixture keeps that object inactive until
 * `Start`, so a test sets conditions, owned cards and stored progress first. The last test counts
 * with the shipped achievements after a reload.
 */
#include "game/cards/achievements/CardAchievementHelper.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementBuilder.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/cards/FakeCurrencies.h"

namespace {

using Condition = Game::CardAchievementHelper::AchievementCondition;
using Game::Achievement;
using Game::CardAchievementHelper;
using Game::CardGameManager;

// Part of the log line that shows the collection check ran; tests look for its presence and its
// absence.
constexpr const char* kChecking = "checking collection for cards";

// The shipped card singletons and one achievement with its helper, started once `Start` runs.
class CardAchievementHelperTest : public testing::Test {
protected:
    CardAchievementHelperTest()
    {
        world.Build();
        currencies.Install();
        achievement.ID = "goal";
        achievement.targetNumber = 3;
    }

    void Start(std::vector<Condition> conditions)
    {
        // Conditions go in before activation, because the collection check at start already uses
        // them.
        for (Condition condition : conditions)
            helper.AddCondition(condition);
        object.SetActive(true);
        world.engine.Step();
    }

    // Reveal a card as the card viewer does: a bound view raised through `onOpenedCard`.
    void Reveal(std::string_view name, bool shiny, bool firstEdition = false)
    {
        Game::Card& view = Game::CardViewBuilder::Build(nullptr, "Revealed", Game::CardLayout::Classic);
        view.SetMetaData(world.Pack("Starter"), world.Card(name), world.Instance("Starter", shiny, firstEdition, 1));
        CardGameManager::onOpenedCard().Raise(view);
    }

    GameTests::CardsWorld world;
    GameTests::FakeCurrencies currencies;
    // Inactive from the start, and declared after `world`, whose engine creates it.
    Engine::GameObject& object = world.engine.CreateObject("goal", false);
    Achievement& achievement = object.AddComponent<Achievement>();
    CardAchievementHelper& helper = object.AddComponent<CardAchievementHelper>();
};

TEST_F(CardAchievementHelperTest, FamilyAndShinyCountOnlyShinyCardsOfThatFamily)
{
    helper.familyCondition = "Flame";
    Start({Condition::FAMILY, Condition::IS_SHINY});
    // Of the first four cards only Blazefang and Infernox are both shiny and Flame, giving 2: this
    // Embercub is not shiny, and Ripplet is of another family.
    Reveal("Embercub", false);
    Reveal("Ripplet", true);
    Reveal("Blazefang", true);
    Reveal("Infernox", true, true);
    EXPECT_EQ(achievement.currentProgress, 2);
    EXPECT_FALSE(achievement.isComplete);
    Reveal("Embercub", true);
    EXPECT_TRUE(achievement.isComplete);
    // A match after completion still counts, so the store ends at 4 with a target of 3.
    Reveal("Embercub", true);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("goal.Achievement"), R"({"isComplete":true,"currentProgress":4})");
}

TEST_F(CardAchievementHelperTest, WithoutConditionsEveryCardCounts)
{
    Start({});
    for (const char* name : {"Embercub", "Gilded Pup", "Voltarion"})
        Reveal(name, false);
    EXPECT_EQ(achievement.currentProgress, 3);
}

TEST_F(CardAchievementHelperTest, ADestroyedHelperCountsNoMore)
{
    Start({});
    Engine::Destroy(helper);
    // The step lets the destruction finish, so that the reveal finds the helper's handler gone.
    world.engine.Step();
    Reveal("Embercub", false);
    EXPECT_EQ(achievement.currentProgress, 0);
}

struct ConditionCase {
    const char* name;
    std::vector<Condition> conditions;
    const char* card;
    bool shiny;
    bool firstEdition;
    bool meets;
};

class CardAchievementConditionTest : public CardAchievementHelperTest,
                                     public testing::WithParamInterface<ConditionCase> {};

TEST_P(CardAchievementConditionTest, EverySetConditionMustHold)
{
    // All four comparison values are set in every case, so the result depends on which conditions
    // are selected, not on which values are filled in.
    helper.familyCondition = "Tide";
    helper.nameCondition = "Wavecrest";
    helper.rarityCondition = 3;
    helper.generationCondition = 2;
    Start(GetParam().conditions);
    const auto instance = world.Instance("Starter", GetParam().shiny, GetParam().firstEdition, 1);
    EXPECT_EQ(helper.meetsRequriements(*world.Card(GetParam().card), *instance), GetParam().meets);
}

// The rarity condition is an upper limit on the weight: with 3, weights 3 and 1 pass and 6 fails.
// The failing shiny case is a first edition and the other way round, so mixing up the two flags
// would show. The last case misses only the first edition, which is enough to fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardAchievementConditionTest,
    testing::Values(ConditionCase{"NoneAnyCard", {}, "Gilded Titan", false, false, true},
                    ConditionCase{"FamilyHolds", {Condition::FAMILY}, "Ripplet", false, false, true},
                    ConditionCase{"FamilyFails", {Condition::FAMILY}, "Embercub", true, true, false},
                    ConditionCase{"NameHolds", {Condition::NAME}, "Wavecrest", false, false, true},
                    ConditionCase{"NameFails", {Condition::NAME}, "Ripplet", false, false, false},
                    ConditionCase{
                        "RarityAtTheLimit", {Condition::RARITY}, "Blazefang", false, false, true},       // weight 3
                    ConditionCase{"RarityBelow", {Condition::RARITY}, "Infernox", false, false, true},   // weight 1
                    ConditionCase{"RarityAbove", {Condition::RARITY}, "Embercub", false, false, false},  // weight 6
                    ConditionCase{"GenerationHolds", {Condition::GENERATION}, "Joltmane", false, false, true},
                    ConditionCase{"GenerationFails", {Condition::GENERATION}, "Voltarion", false, false, false},
                    ConditionCase{"ShinyHolds", {Condition::IS_SHINY}, "Pebblet", true, false, true},
                    ConditionCase{"ShinyFails", {Condition::IS_SHINY}, "Pebblet", false, true, false},
                    ConditionCase{"FirstEditionHolds", {Condition::IS_FIRST_EDITION}, "Pebblet", false, true, true},
                    ConditionCase{"FirstEditionFails", {Condition::IS_FIRST_EDITION}, "Pebblet", true, false, false},
                    ConditionCase{"AllHold",
                                  {Condition::IS_FIRST_EDITION, Condition::IS_SHINY, Condition::GENERATION,
                                   Condition::RARITY, Condition::NAME, Condition::FAMILY},
                                  "Wavecrest",
                                  true,
                                  true,
                                  true},
                    ConditionCase{"AllButOneHold",
                                  {Condition::IS_FIRST_EDITION, Condition::IS_SHINY, Condition::GENERATION,
                                   Condition::RARITY, Condition::NAME, Condition::FAMILY},
                                  "Wavecrest",
                                  true,
                                  false,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardAchievementHelperTest, TheSelectedConditionsComeInAscendingFlagOrder)
{
    helper.achievementConditions = 1;  // a value with no meaning
    // They are added out of order, yet the result follows the flag values, and the stray value set
    // above must not appear in it.
    Start({Condition::IS_FIRST_EDITION, Condition::FAMILY, Condition::RARITY});
    EXPECT_EQ(helper.ReturnSelectedElements(),
              (std::vector<Condition>{Condition::FAMILY, Condition::RARITY, Condition::IS_FIRST_EDITION}));
}

TEST_F(CardAchievementHelperTest, RarityFollowsTheSelectedPackInLevelCardProgression)
{
    // A copy, so that the changed rarities do not reach the catalogue's design.
    auto design = std::make_shared<Game::CardMetaData>(*world.Card("Embercub"));
    design->selectionRarityNormal = 5;
    design->selectionRarityTier2 = 1;
    helper.rarityCondition = 1;
    Start({Condition::RARITY});
    const auto instance = world.Instance("Bronze", false, false, 1);
    CardGameManager::selectedPacket() = world.Pack("Bronze");
    // The normal rarity of 5 is above the limit of 1. With both switches on and the Bronze pack
    // selected, the tier 2 rarity of 1 counts instead and meets it.
    EXPECT_FALSE(helper.meetsRequriements(*design, *instance));
    world.SetSwitch("uselevelProgressionMode", true);
    world.SetSwitch("useCardProgression", true);
    EXPECT_TRUE(helper.meetsRequriements(*design, *instance));
}

TEST_F(CardAchievementHelperTest, OwnedCardsWithoutAStoredProgressGiveExactlyOneStep)
{
    // Ripplet and Wavecrest are both Tide, so two owned cards match, but the check gives one step
    // for the whole collection.
    world.Own("Ripplet", true, false);
    world.Own("Wavecrest", true, false);
    world.Own("Embercub", false, false);
    helper.familyCondition = "Tide";
    Start({Condition::FAMILY});
    EXPECT_EQ(achievement.currentProgress, 1);
    EXPECT_TRUE(world.engine.Log().Contains(Engine::LogType::Log, kChecking));
}

TEST_F(CardAchievementHelperTest, AStoredProgressSkipsTheCollectionCheck)
{
    world.Own("Ripplet", true, false);
    // Even a stored progress of 0 counts as a store. With no conditions the owned card would
    // match, so a progress still at 0 shows that the check was skipped.
    Engine::PlayerPrefs::SetString("goal.Achievement", R"({"isComplete":false,"currentProgress":0})");
    Start({});
    EXPECT_EQ(achievement.currentProgress, 0);
    EXPECT_FALSE(world.engine.Log().Contains(Engine::LogType::Log, kChecking));
}

TEST_F(CardAchievementHelperTest, ACheckThatFindsNothingStoresNothingSoTheNextStartChecksAgain)
{
    // The only owned card fails the name condition; writing a store here would make the next start
    // skip the check.
    world.Own("Embercub", false, false);
    helper.nameCondition = "Infernox";
    Start({Condition::NAME});
    EXPECT_EQ(achievement.currentProgress, 0);
    EXPECT_FALSE(achievement.SaveExists());
}

// The shipped achievements, as the shop scene builds them.
TEST(CardAchievementsOfTheShopTest, AReloadedSceneCountsThroughItsNewHelpersOnly)
{
    GameTests::CardsWorld world;
    world.Build();
    const std::vector<Game::AchievementRecord> records = GameTests::ShippedContent().achievements;
    // A baseline, so that handlers connected before the achievements do not disturb the count.
    const std::size_t handlersBefore = CardGameManager::onOpenedCard().HandlerCount();
    // The first set is destroyed as a scene reload would do it, and the frames that follow let the
    // destruction finish before the second set is added.
    Engine::Destroy(Game::AchievementBuilder::AddAchievements(records).gameObject());
    world.engine.Step();
    world.engine.Step();
    Game::AchievementManager& reloaded = Game::AchievementBuilder::AddAchievements(records);
    world.engine.Step();
    // Each record adds one handler; a helper left over from the first set would make the total
    // higher.
    EXPECT_EQ(CardGameManager::onOpenedCard().HandlerCount(), handlersBefore + records.size());

    Game::Card& view = Game::CardViewBuilder::Build(nullptr, "Revealed", Game::CardLayout::Classic);
    view.SetMetaData(world.Pack("Starter"), world.Card("Infernox"), world.Instance("Starter", false, false, 1));
    CardGameManager::onOpenedCard().Raise(view);
    std::vector<std::string> counted;
    // Only achievements that moved are listed, each with its count and in the manager's order, so
    // a double count would show as 2.
    for (const auto& achievement : reloaded.achievements) {
        if (achievement->currentProgress > 0)
            counted.push_back(achievement->ID + " " + std::to_string(achievement->currentProgress));
    }
    // Infernox: its name, generation 3, the rarest weight, and any card; not shiny, not a first edition.
    EXPECT_EQ(counted, (std::vector<std::string>{"infernox 1", "third_generation 1", "rare_finds 1", "collector 1"}));
}

}  // namespace
