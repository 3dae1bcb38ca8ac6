#include "game/cards/viewer/CardViewer.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/world/LayerMask.h"
#include "game/cards/levels/LevelProgressionManager.h"
#include "game/cards/rolling/CardGameManager.h"
#include "tests/game/cards/viewer/ViewerWorld.h"

namespace {

using Drawn = GameTests::ViewerWorld::Drawn;
using Game::CardGameManager;
using Game::CardInstanceData;
using Game::UIViewCardsScreen;
using GameTests::kSixNew;
using Strings = std::vector<std::string>;

class CardViewerTest : public testing::Test {
protected:
    void Build() { v.Build(); }

    // The instances the views show, in stack order.
    [[nodiscard]] std::vector<std::shared_ptr<CardInstanceData>> Bound() const
    {
        std::vector<std::shared_ptr<CardInstanceData>> bound;
        for (const auto& view : v.viewer->cards)
            bound.push_back(view->instance);
        return bound;
    }
    [[nodiscard]] static std::set<CardInstanceData*> Rolled()
    {
        std::set<CardInstanceData*> rolled;
        for (const auto& instance : CardGameManager::cardsData())
            rolled.insert(instance.get());
        return rolled;
    }
    [[nodiscard]] Strings Errors() const { return v.world.engine.Log().Messages(Engine::LogType::Error); }

    GameTests::ViewerWorld v;
};

TEST_F(CardViewerTest, RevealsOneCardPerSwipeUpToTheLastAndThenOffersTheWayOn)
{
    Build();
    v.SetPack(kSixNew);
    int opened = 0;
    CardGameManager::onOpenedCard().Connect([&opened](Game::Card&) { ++opened; });
    v.StartAndBind();
    ASSERT_EQ(v.viewer->cards.size(), 6u);
    EXPECT_FLOAT_EQ(v.slider->value(), 1.0f / 6);
    EXPECT_EQ(v.cardNumberCurrent->text, "1");
    EXPECT_EQ(v.cardNumberTotal->text, "/6");

    v.Swipe(4);
    EXPECT_EQ(v.cardNumberCurrent->text, "5");
    EXPECT_FALSE(v.ScreenBool(UIViewCardsScreen::kNextBool));
    v.Swipe();
    EXPECT_FLOAT_EQ(v.slider->value(), 1.0f);
    EXPECT_EQ(v.cardNumberCurrent->text, "6");
    EXPECT_TRUE(v.ScreenBool(UIViewCardsScreen::kNextBool));
    EXPECT_TRUE(v.ScreenBool(UIViewCardsScreen::kTryAgainBool));

    v.Swipe();  // the last card is on top: ignored
    EXPECT_EQ(v.viewer->currentCard, 5);
    EXPECT_EQ(v.screen->cardCount, 6);
    EXPECT_EQ(v.rewards.actions, 5);
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(Errors(), Strings{});
}

TEST_F(CardViewerTest, ASwipeBeforeTheRestIsBoundRevealsNothing)
{
    Build();
    v.SetPack(kSixNew);
    v.runner->gameObject().SetActive(true);
    v.world.engine.RunUntil([] { return false; }, 0.6);
    v.Swipe();
    EXPECT_EQ(v.viewer->currentCard, 0);
    EXPECT_EQ(v.rewards.actions, 0);
    v.world.engine.RunUntil([] { return false; }, 0.2);
    v.Swipe();
    EXPECT_EQ(v.viewer->currentCard, 1);
}

TEST_F(CardViewerTest, SavesTheFirstCardAtOnceAndThePackWhenTheRestIsBound)
{
    Build();
    v.SetPack(kSixNew);
    v.runner->gameObject().SetActive(true);
    v.world.engine.RunUntil([] { return false; }, 0.3);
    Game::CardDatabase& database = v.world.Database();
    ASSERT_EQ(database.savedCards.list.size(), 1u);
    EXPECT_EQ(database.savedCards.list[0].instance, CardGameManager::cardsData()[0]);
    EXPECT_TRUE(v.View(0).isNew);
    EXPECT_TRUE(database.recentPack.list.empty());
    EXPECT_EQ(v.Heard(), Strings{});  // the first card comes without a sound

    v.world.engine.RunUntil([] { return false; }, 0.45);
    EXPECT_EQ(database.recentPack.list.size(), 6u);
    EXPECT_EQ(database.savedCards.list.size(), 6u);
    // Every view shows one of the rolled instances, each once, and the first card stays on top.
    const auto bound = Bound();
    EXPECT_EQ(bound[0], CardGameManager::cardsData()[0]);
    EXPECT_EQ(std::set<CardInstanceData*>(Rolled()),
              std::set<CardInstanceData*>(
                  {bound[0].get(), bound[1].get(), bound[2].get(), bound[3].get(), bound[4].get(), bound[5].get()}));
}

// The stack: each spawned view lies one step deeper than the one before, on the "ViewCards" layer, under the
// template's parent, while the template itself is hidden.
TEST_F(CardViewerTest, SpawnsTheStackUnderTheTemplatesParentOnTheViewCardsLayer)
{
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    Engine::GameObject& place = *v.viewer->templateCardOne;
    EXPECT_FALSE(place.activeSelf());
    const int layer = Engine::LayerMask::NameToLayer(Game::CardViewer::kViewCardsLayer);
    float z = place.transform().localPosition().z;
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject& view = v.View(i).gameObject();
        EXPECT_EQ(view.transform().parent(), place.transform().parent());
        EXPECT_EQ(view.layer, layer);
        EXPECT_EQ(v.View(i).needCardBorder->gameObject().layer, layer);
        if (i > 0) EXPECT_FLOAT_EQ(view.transform().localPosition().z, z);  // as seen before the swipes
        z -= Game::CardViewer::kStackStep;
    }
}

TEST_F(CardViewerTest, TheAlternativeLookSpawnsItsOwnTemplateAndHidesTheHand)
{
    v.world.SetSwitch("isAlternativecards", true);
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    EXPECT_NE(v.View(3).gameObject().transform().Find("AltLook"), nullptr);
    EXPECT_FALSE(v.viewer->hand->activeSelf());
    EXPECT_FLOAT_EQ(v.viewer->cardsTransform->localPosition().y, 0.059f);
}

// Two copies of a new card: whichever the shuffle puts first carries the new-card marker, the other the duplicate
// banner. The shuffle swaps position 0 with position `firstSwap` of the five cards after the first.
struct CopiesCase {
    const char* name;
    std::uint32_t firstSwap;
};

class CardViewerCopiesTest : public CardViewerTest, public testing::WithParamInterface<CopiesCase> {};

TEST_P(CardViewerCopiesTest, OnlyTheFirstRevealedCopyIsMarkedNew)
{
    Build();
    v.SetPack({{"Embercub"}, {"Ripplet"}, {"Ripplet"}, {"Blazefang"}, {"Infernox"}, {"Wavecrest"}});
    v.runner->gameObject().SetActive(true);
    v.world.engine.RunUntil([] { return false; }, 0.3);
    auto script = v.world.Script();
    script->QueueUInts({GetParam().firstSwap, 0, 0, 0});  // the shuffle
    script->QueueUInts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});   // whatever the binds draw
    v.world.engine.RunUntil([] { return false; }, 0.45);

    std::vector<int> copies;
    for (int i = 1; i < 6; ++i) {
        if (v.View(i).metaData->name == "Ripplet") copies.push_back(i);
    }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(v.View(0).metaData->name, "Embercub");
    EXPECT_TRUE(v.View(copies[0]).isNew);
    EXPECT_FALSE(v.View(copies[1]).isNew);
    v.Swipe(copies[0]);
    EXPECT_TRUE(v.Shown(v.View(copies[0]).newCard));
    EXPECT_FALSE(v.Shown(v.View(copies[0]).duplicateBanner));
    EXPECT_TRUE(v.View(copies[0]).needCardBorder->isPlaying());
    v.Swipe(copies[1] - copies[0]);
    EXPECT_FALSE(v.Shown(v.View(copies[1]).newCard));
    EXPECT_TRUE(v.Shown(v.View(copies[1]).duplicateBanner));
    EXPECT_EQ(v.world.Database().savedCards.list.size(), 5u);  // the second copy is not new any more
}

INSTANTIATE_TEST_SUITE_P(Cases, CardViewerCopiesTest,
                         testing::Values(CopiesCase{"KeptInOrder", 0}, CopiesCase{"DuplicateShuffledFirst", 4},
                                         CopiesCase{"BothMovedOn", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first card's own record leaves the reveal list, matched on its value rarity too: an owned Embercub of rarity 1
// opens the pack, and a new Embercub of rarity 2 lies elsewhere in it. Matched on the name alone, the rarity-2 card
// would be dropped and the first card shown twice.
TEST_F(CardViewerTest, TheFirstCardsOwnRecordLeavesTheRevealListEvenBesideAnotherRarityOfItsDesign)
{
    Build();
    v.world.Own("Embercub", false, false, 1);
    v.SetPack({{"Embercub"}, {"Ripplet"}, {"Blazefang"}, {"Embercub", false, false, 2}, {"Infernox"}, {"Wavecrest"}});
    v.StartAndBind();

    const auto bound = Bound();
    EXPECT_EQ(std::set<CardInstanceData*>(Rolled()),
              std::set<CardInstanceData*>(
                  {bound[0].get(), bound[1].get(), bound[2].get(), bound[3].get(), bound[4].get(), bound[5].get()}));
    EXPECT_FALSE(v.View(0).isNew);
    // The owned copy and the five others, each saved when its view was bound.
    const auto& saved = v.world.Database().savedCards.list;
    ASSERT_EQ(saved.size(), 6u);
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                                [&](const auto& entry) { return entry.instance == CardGameManager::cardsData()[i]; }))
            << "rolled card " << i;
    }
}

TEST_F(CardViewerTest, AShortRevealListLeavesTheSpareViewsHiddenAndEndsAtTheLastBoundView)
{
    Build();
    v.SetPack({{"Embercub"}, {"Ripplet"}, {"Ripplet"}, {"Blazefang"}, {"Infernox"}, {"Wavecrest"}});
    // This round's new-card list knows one copy of Ripplet only: the reveal list holds four cards for five views.
    auto& newCards = v.world.Database().newCardsThisRound.list;
    newCards.erase(newCards.begin() + 2);
    v.StartAndBind();
    EXPECT_EQ(Errors(), Strings{"CardViewer: 4 cards to reveal after the first for 5 card views; the spare views "
                                "stay hidden."});
    EXPECT_FALSE(v.View(5).gameObject().activeSelf());
    EXPECT_EQ(v.viewer->lastCard(), 4);
    v.Swipe(5);
    EXPECT_EQ(v.viewer->currentCard, 4);
    EXPECT_EQ(v.rewards.actions, 4);
    EXPECT_TRUE(v.ScreenBool(UIViewCardsScreen::kNextBool));
}

// The sound of a revealed card and the animator state, by its flags and value rarity.
struct RevealCase {
    const char* name;
    Drawn card;
    const char* sound;
    const char* state;
    bool stars;
};

class CardViewerRevealTest : public CardViewerTest, public testing::WithParamInterface<RevealCase> {};

TEST_P(CardViewerRevealTest, PlaysTheSoundAndStateOfTheCard)
{
    Build();
    Drawn card = GetParam().card;
    card.name = "Ripplet";
    v.SetPack({{"Embercub"}, card});
    v.viewer->numCardsPerPack = 2;
    v.world.Balance().activeData->cardsPerPack = 2;
    v.StartAndBind();
    v.Swipe();
    EXPECT_EQ(v.Heard(), Strings{GetParam().sound});
    EXPECT_EQ(std::string(Game::CardViewer::FindAnimType(*v.View(1).instance)), GetParam().state);
    EXPECT_EQ(v.Shown(v.View(1).shinyCard), card.shiny);
    EXPECT_EQ(v.Shown(v.View(1).firstEditionCard), card.firstEdition);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardViewerRevealTest,
    testing::Values(RevealCase{"PlainCommon", {"", false, false, 1}, "SHOW_CARD", "NormalCard", false},
                    RevealCase{"PlainRare", {"", false, false, 2}, "SHOW_CARD", "NormalCard", false},
                    RevealCase{"PlainEpic", {"", false, false, 3}, "SPECIAL_CARD", "NormalCard", false},
                    RevealCase{"Shiny", {"", true, false, 1}, "SPECIAL_CARD", "Shiny", true},
                    RevealCase{"FirstEdition", {"", false, true, 1}, "SPECIAL_CARD", "FirstEdition", true},
                    RevealCase{"ShinyFirstEdition", {"", true, true, 4}, "SPECIAL_CARD", "ShinyFirstEdition", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The card value counts up over half a second of game time: from 1 for the card on top, and on from the previous
// total for the pack.
TEST_F(CardViewerTest, ValuesCountUpAndTheTotalCarriesOn)
{
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    const double first = v.View(0).GetValue(false);
    const double second = v.View(1).GetValue(false);
    ASSERT_GT(first, 1);
    EXPECT_EQ(v.valueText->text, v.currencies.Format(first, 2, false));
    EXPECT_EQ(v.totalText->text, v.currencies.Format(first, 2, false));

    v.world.engine.Step(0.1);
    v.swipes->Fire();  // counted at once by the frame time of 0.1 s: t = 0.2
    Strings values{v.valueText->text};
    Strings totals{v.totalText->text};
    for (int frame = 0; frame < 4; ++frame) {
        v.world.engine.Step(0.1);
        values.push_back(v.valueText->text);
        totals.push_back(v.totalText->text);
    }
    auto at = [&](double start, double finish, double t) {
        return v.currencies.Format(start + (finish - start) * t, 2, false);
    };
    EXPECT_EQ(values, (Strings{at(1, second, 0.2), at(1, second, 0.4), at(1, second, 0.6), at(1, second, 0.8),
                               v.currencies.Format(second, 2, false)}));
    EXPECT_EQ(totals[0], at(first, first + second, 0.2));
    EXPECT_EQ(totals[4], v.currencies.Format(first + second, 2, false));
    EXPECT_DOUBLE_EQ(CardGameManager::totalPullValue(), first + second);
    EXPECT_EQ(v.currencies.lastDecimalPlaces, 2);
    EXPECT_FALSE(v.currencies.lastUseSymbol);
}

TEST_F(CardViewerTest, TheValuesHoldWhileGameTimeIsFrozen)
{
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    Engine::Time::timeScale = 0;
    v.world.engine.Step(0.1);
    v.swipes->Fire();
    v.world.engine.StepFrames(10, 0.1);
    EXPECT_EQ(v.valueText->text, v.currencies.Format(1, 2, false));
    Engine::Time::timeScale = 1;
    v.world.engine.StepFrames(10, 0.1);
    EXPECT_EQ(v.valueText->text, v.currencies.Format(v.View(1).GetValue(false), 2, false));
}

TEST_F(CardViewerTest, TheTotalPullValueIsTheSumOfThePack)
{
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    v.Swipe(5);
    double sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += v.View(i).GetValue(false);
    EXPECT_DOUBLE_EQ(CardGameManager::totalPullValue(), sum);
    EXPECT_DOUBLE_EQ(v.screen->total, sum);
}

TEST_F(CardViewerTest, TheCardOnTopIsSentAwayToItsRight)
{
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    Engine::Transform& top = v.View(0).transform();
    const Engine::Vector3 start = top.position();
    const Engine::Vector3 target = start + top.right() * 5;
    v.Swipe();
    const float moved = (top.position() - start).magnitude();
    v.world.engine.StepFrames(10, 0.1);  // 1 s more at 3 units a second
    EXPECT_NEAR((top.position() - start).magnitude(), moved + 3.0f, 1e-4f);
    v.world.engine.StepFrames(10, 0.1);
    EXPECT_LT((top.position() - target).sqrMagnitude(), 1e-10f);
}

// The swipe hint shows after more than 3 s of game time without a swipe while "Packets.Opened" is at most 2, hides
// again right after a swipe, and never shows on the last card.
struct HintCase {
    const char* name;
    int packetsOpened;
    int swipes;
    double idleSeconds;
    bool shown;
};

class CardViewerHintTest : public CardViewerTest, public testing::WithParamInterface<HintCase> {};

TEST_P(CardViewerHintTest, ShowsTheHintAfterAnIdleSpell)
{
    Engine::PlayerPrefs::SetInt(Game::CardViewer::kPacketsOpenedKey, GetParam().packetsOpened);
    Build();
    v.SetPack(kSixNew);
    v.StartAndBind();
    v.world.engine.RunUntil([] { return false; }, 3.5);  // the hint of the first card
    v.Swipe(GetParam().swipes);
    v.world.engine.RunUntil([] { return false; }, GetParam().idleSeconds);
    EXPECT_EQ(v.help->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CardViewerHintTest,
                         testing::Values(HintCase{"RightAfterASwipe", 0, 1, 0.5, false},
                                         HintCase{"AfterAnIdleSpell", 0, 1, 3.5, true},
                                         HintCase{"OnTheLastCard", 0, 5, 3.5, false},
                                         HintCase{"ThirdPackStillHinted", 2, 1, 3.5, true},
                                         HintCase{"AfterThreePacksNever", 3, 1, 3.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the card-set mode each card on top asks whether it fills a missing slot of the current set; a filled slot is
// stored at once, the pack is stored again, and the banner counts the filled slots.
TEST_F(CardViewerTest, InTheCardSetModeACardOnTopFillsItsSlotAndTheBannerCountsTheSet)
{
    v.world.SetSwitch("uselevelProgressionMode", true);
    Build();
    // Set 1 wants a plain Embercub, a shiny Ripplet and a first-edition Blazefang.
    v.SetPack({{"Infernox"}, {"Embercub"}, {"Ripplet", true}, {"Blazefang"}, {"Wavecrest"}, {"Tidalord"}});
    v.StartAndBind();
    Game::LevelProgressionManager::Level& level = *Game::LevelProgressionManager::currentLevel();
    ASSERT_EQ(level.levelID, "set_01");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("Level.set_01", ""), "");

    std::vector<std::string> filled;
    for (int i = 1; i < 6; ++i) {
        v.Swipe();
        Game::Card& top = v.View(i);
        const bool needed = top.metaData->name == "Embercub" || top.metaData->name == "Ripplet";
        EXPECT_EQ(top.instance->neededForSet, needed) << top.metaData->name;
        EXPECT_EQ(v.Shown(top.cardAddedSetBanner), needed);
        EXPECT_EQ(v.Shown(top.needItGlow), needed);
        if (needed) {
            filled.push_back(top.metaData->name);
            EXPECT_EQ(top.cardAddedSetBanner->GetComponentInChildren<Engine::Text>(true)->text,
                      std::to_string(filled.size()) + "/3 Set");
            EXPECT_NE(Engine::PlayerPrefs::GetString("Level.set_01", ""), "");
        }
    }
    EXPECT_EQ(filled.size(), 2u);
    EXPECT_EQ(Game::LevelProgressionManager::requiredCardsCollected(), 2);
    // "RecentPack" was stored again after the marks: it holds both flags.
    const std::string recent = Engine::PlayerPrefs::GetString(Game::CardDatabase::kRecentPackKey, "");
    std::size_t flags = 0;
    for (std::size_t at = recent.find("\"neededForSet\":true"); at != std::string::npos;
         at = recent.find("\"neededForSet\":true", at + 1)) {
        ++flags;
    }
    EXPECT_EQ(flags, 2u);
}

TEST_F(CardViewerTest, WithoutTheCardSetModeTheSetMarksComeFromTheStoredFlag)
{
    Build();
    v.SetPack({{"Infernox"}, {"Embercub"}, {"Ripplet", true}, {"Blazefang"}, {"Wavecrest"}, {"Tidalord"}});
    CardGameManager::cardsData()[4]->neededForSet = true;  // Wavecrest, flagged in an earlier round
    v.StartAndBind();
    for (int i = 1; i < 6; ++i) {
        v.Swipe();
        Game::Card& top = v.View(i);
        const bool flagged = top.metaData->name == "Wavecrest";
        EXPECT_EQ(top.instance->neededForSet, flagged) << top.metaData->name;
        EXPECT_EQ(v.Shown(top.cardAddedSetBanner), flagged);
        EXPECT_EQ(v.Shown(top.needItGlow), flagged);
    }
    EXPECT_EQ(Game::LevelProgressionManager::requiredCardsCollected(), 0);
}

TEST_F(CardViewerTest, TheBattleCardRuleMarksEverySavedViewAndNoOther)
{
    Build();
    v.world.Own("Blazefang", false, false, 1);
    v.battleCards.battleCardNames = {"Ripplet", "Blazefang"};
    v.SetPack({{"Ripplet"}, {"Blazefang"}, {"Infernox"}, {"Embercub"}, {"Wavecrest"}, {"Tidalord"}});
    v.StartAndBind();
    for (int i = 0; i < 6; ++i) {
        const std::string& name = v.View(i).metaData->name;
        EXPECT_EQ(v.View(i).isBattleCard, name == "Ripplet") << name;  // Blazefang is owned: not saved, not asked
    }
    EXPECT_EQ(v.battleCards.questions, 5);
}

TEST_F(CardViewerTest, WithoutASelectedPackTheFirstCatalogueOneIsRolled)
{
    Build();
    CardGameManager::selectedPacket() = nullptr;
    CardGameManager::cards().clear();
    CardGameManager::cardsData().clear();
    v.StartAndBind();
    EXPECT_EQ(CardGameManager::selectedPacket(), v.world.Database().cardPackets[0]);
    EXPECT_EQ(CardGameManager::cardsData().size(), 6u);
    EXPECT_EQ(v.View(0).instance, CardGameManager::cardsData()[0]);
}

}  // namespace
