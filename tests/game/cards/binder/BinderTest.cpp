/*
 * Plays the binder as a whole: sleeve counts, the copy a sleeve displays, marks on newly filled
 * sleeves, showing and hiding, page turns, the rating screen and the texts. A test usually owns
 * cards, calls Create and opens the book; where new marks matter it first calls
 * RefreshSleevesForCount and then UpdateOwnedCards. Time moves only when frames are stepped, so a
 * check right after a call sees the start of a motion, and one after Open, Close or FinishTurn
 * sees its end. Zooming is simulated by raising the ZoomCard events.
 */
#include "game/cards/binder/Binder.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "game/cards/binder/BinderCounter.h"
#include "game/cards/model/CardMetaData.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/settings/UIRatingScreen.h"
#include "tests/game/cards/binder/BinderScene.h"

namespace {

using Game::Binder;
using GameTests::BinderScene;

using Card = Binder::BinderCard;

// Sleeve indices of a regular page: generation g plain at g - 1, shiny at g + 2, first edition at g + 5.
constexpr int kPlain1 = 0;
constexpr int kShiny1 = 3;
constexpr int kFirstEdition1 = 6;
constexpr int kFirstEdition2 = 7;

// Looks up the Graphic base, so it works for a dot and for its fill alike. The object must have
// one, since the result is dereferenced unchecked.
Engine::Color ColourOf(const Engine::GameObject& object)
{
    return object.GetComponent<Engine::Graphic>()->color;
}

// ---- Counting ---------------------------------------------------------------------------------------------------

TEST(BinderCount, IsTheSameWithoutABinderBeforeTheFirstShowAndAfterIt)
{
    BinderScene scene;
    scene.world.Own("Embercub", true, true);
    scene.world.Own("Ripplet", false, false);
    // Create has not run yet, so this count is made with no binder in the scene.
    const Binder::SleeveTotals alone = Binder::RefreshSleevesForCount();
    EXPECT_EQ(alone.totalCards, 63.0);  // 7 families of 9 sleeves
    EXPECT_EQ(alone.totalUnlocked, 2.0);

    scene.Create();
    EXPECT_EQ(Binder::RefreshSleevesForCount().totalUnlocked, 2.0);
    ASSERT_EQ(scene.binder->uniqueCardFamilies.size(), 7u);
    // Embercub is a Flame card and Ripplet a Tide card, so the two unlocked sleeves fall on the
    // first two pages.
    EXPECT_EQ(scene.binder->uniqueCardFamilies[0].unlocked, 1);  // Flame
    EXPECT_EQ(scene.binder->uniqueCardFamilies[1].unlocked, 1);  // Tide
    EXPECT_EQ(scene.screen->pageDict.size(), 7u);
    scene.Open();
    scene.Close();
    // A full visit must neither add the two sleeves again nor lose them.
    EXPECT_EQ(Binder::RefreshSleevesForCount().totalUnlocked, 2.0);
    EXPECT_EQ(Binder::totalCards(), 63);
}

TEST(BinderCount, TheCounterTouchesNoViewIconOrText)
{
    BinderScene scene;
    scene.Create();
    // Kept before the new card arrives, so the later comparison proves that counting left the
    // visible page alone.
    const std::string shownType = scene.screen->monsterType->text;
    scene.world.Own("Voltarion", false, false);  // a family whose page is not shown
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();
    EXPECT_EQ(scene.screen->monsterType->text, shownType);
    for (int index = 0; index < Binder::kSleevesPerPage; ++index)
        EXPECT_FALSE(scene.IconShown(index)) << index;
    // The gain is recorded all the same, as family, generation, shiny and first edition; only the
    // display stays as it was.
    EXPECT_EQ(scene.binder->newBinderCards, (std::vector<Card>{{"Volt", 3, false, false}}));
}

TEST(BinderSleeves, AShinyFirstEditionFillsTheFirstEditionSleeveNotTheShinyOne)
{
    BinderScene scene;
    scene.world.Own("Embercub", true, true);
    scene.Create();
    scene.Open();
    ASSERT_NE(scene.OwnedView(kFirstEdition1), nullptr);
    EXPECT_EQ(scene.OwnedView(kFirstEdition1)->metaData->name, "Embercub");
    EXPECT_EQ(scene.OwnedView(kShiny1), nullptr);
    // The shiny sleeve counts as empty, so it has an unowned view that still names the design and
    // carries the shiny label.
    ASSERT_NE(scene.UnownedView(kShiny1), nullptr);
    EXPECT_TRUE(scene.UnownedView(kShiny1)->shinyLabel->gameObject().activeSelf());
    EXPECT_EQ(scene.UnownedView(kShiny1)->metaData->name, "Embercub");
    // One card with both finishes fills one sleeve, hence 1 and not 2.
    EXPECT_EQ(scene.screen->numberCollected->text, "1 / 9 Collected");
}

TEST(BinderSleeves, TheGoldPageHoldsNineGenerationsOfPlainCards)
{
    BinderScene scene;
    scene.world.Own("Gilded Lion", false, false);  // generation 4
    scene.Create();
    scene.Open();
    scene.binder->TurnToLastPage();
    scene.FinishTurn();
    // Pages count from 1 and there is one for each of the 7 families, so the gold page is number
    // 7.
    ASSERT_EQ(scene.binder->currentPage, 7);
    for (int index = 0; index < Binder::kSleevesPerPage; ++index) {
        // On the gold page the sleeve index is the generation minus one, so generation 4 sits at
        // index 3. The finish offsets of a regular page do not apply here.
        if (index == 3) {
            ASSERT_NE(scene.OwnedView(index), nullptr);
            EXPECT_EQ(scene.OwnedView(index)->metaData->name, "Gilded Lion");
            continue;
        }
        ASSERT_NE(scene.UnownedView(index), nullptr) << index;
        const Game::UnownedCard& empty = *scene.UnownedView(index);
        EXPECT_EQ(empty.metaData->generation, index + 1);
        // Gold sleeves are all plain, so neither finish label may appear on an empty one.
        EXPECT_FALSE(empty.shinyLabel->gameObject().activeSelf());
        EXPECT_FALSE(empty.firstEditionLabel->gameObject().activeSelf());
    }
}

// ---- The best copy ----------------------------------------------------------------------------------------------

TEST(BinderSleeves, ShowTheFirstEditionOfHighestValueAndThePlainCopyOfHighestRarity)
{
    BinderScene scene;
    scene.world.Own("Blazefang", false, true, 1);
    scene.world.Own("Blazefang", true, true, 1);  // shiny: worth twice as much
    scene.world.Own("Embercub", false, false, 2);
    scene.world.Own("Embercub", false, false, 3);
    scene.world.Own("Embercub", false, false, 3);  // a tie: the first stays
    scene.world.Own("Embercub", false, false, 1);
    // Entries keep the order of the Own calls: indices 0 and 1 are the Blazefangs, 2 to 5 the
    // Embercubs.
    const auto& owned = scene.world.Database().savedCards.list;
    scene.Create();
    scene.Open();
    ASSERT_NE(scene.OwnedView(kFirstEdition2), nullptr);
    // Comparing instances tells which copy was picked, where comparing names could not. Both
    // copies have rarity 1, so the shiny one at index 1 wins on value.
    EXPECT_EQ(scene.OwnedView(kFirstEdition2)->instance, owned[1].instance);
    ASSERT_NE(scene.OwnedView(kPlain1), nullptr);
    // The plain rarities at indices 2 to 5 are 2, 3, 3 and 1. The first 3 is at index 3, and the
    // equal one at index 4 does not replace it.
    EXPECT_EQ(scene.OwnedView(kPlain1)->instance, owned[3].instance);
}

TEST(BinderSleeves, BindingASavedCardRollsItsPowerIntoTheSavedInstance)
{
    BinderScene scene;
    scene.world.Own("Ripplet", false, false, 1);
    const auto saved = scene.world.Database().savedCards.list[0].instance;
    // Starting from 1 makes the later check meaningful, because a power of at least 3 can then
    // only come from a roll.
    ASSERT_EQ(saved->power, 1);
    scene.Create();
    scene.Open();
    // Ripplet's family is the second page, so one forward turn brings its card to the front.
    scene.binder->TurnPageForward();  // Tide
    scene.FinishTurn();
    // ceil(4 / 10) is 1, so the roll ends between 3 and 5, and 3 is the lowest value to accept.
    EXPECT_GE(saved->power, 3);  // 2..4 + ceil(4 / 10)
    EXPECT_EQ(saved->packetID, "Starter");
}

// ---- New marks --------------------------------------------------------------------------------------------------

TEST(BinderMarks, OpeningAndClosingWithoutGainsLeavesNoMarks)
{
    BinderScene scene;
    scene.world.Own("Embercub", false, false);
    // Stored before Create, the list already names the one sleeve that Embercub fills. Owned and
    // seen sleeves therefore match and nothing counts as new.
    Engine::PlayerPrefs::SetString(
        Binder::kPreviousOwnedCardsKey,
        R"({"list":[{"family":"Flame","generation":1,"isShiny":false,"isFirstEdition":false}]})");
    scene.Create();
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();  // the shop's entry
    scene.Open();
    EXPECT_FALSE(scene.IconShown(kPlain1));
    EXPECT_FALSE(scene.badge->activeSelf());
    scene.Close();
    EXPECT_TRUE(scene.binder->newBinderCards.empty());
    EXPECT_FALSE(scene.badge->activeSelf());
    EXPECT_FALSE(scene.binder->binderObject->activeSelf());
}

TEST(BinderMarks, ANewlyFilledSleeveIsMarkedUntilItsCardIsZoomed)
{
    BinderScene scene;
    scene.world.Own("Embercub", false, false);
    scene.Create();
    // With nothing stored, Embercub itself is new on this first pass. Opening stores it as seen
    // and closing empties the list, which leaves a clean start for the next card.
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();
    scene.Open();
    scene.Close();  // seen: nothing is new now

    scene.world.Own("Infernox", false, true);
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();
    EXPECT_EQ(scene.binder->newBinderCards, (std::vector<Card>{{"Flame", 3, false, true}}));
    EXPECT_TRUE(scene.badge->activeSelf());
    EXPECT_EQ(scene.button->binderNewNumberLabel->text, "1");
    // A family with a new card has both its dot and the fill inside it in red; Tide gained nothing
    // and stays white.
    EXPECT_EQ(ColourOf(scene.Dot("Flame")), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(ColourOf(scene.Dot("Flame").transform().Find("Fill")->gameObject()), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(ColourOf(scene.Dot("Tide")), Engine::Color::white);

    scene.Open();
    // A first edition of generation 3 sits at index 3 + 5 = 8. The plain Embercub was seen on the
    // first visit and gets no icon.
    EXPECT_TRUE(scene.IconShown(8));
    EXPECT_FALSE(scene.IconShown(kPlain1));
    const Game::Card& zoomed = *scene.OwnedView(8);
    // The event carries the data and instance of the view itself, which identify the sleeve whose
    // mark is to go.
    Game::ZoomCard::onZoomCard().Raise(zoomed.metaData, zoomed.instance);
    EXPECT_TRUE(scene.binder->isZoomedIn);
    EXPECT_TRUE(scene.binder->newBinderCards.empty());
    EXPECT_FALSE(scene.IconShown(8));
    // That was the last new card of the family, so the dot loses its red in the same call, before
    // any frame runs.
    EXPECT_EQ(ColourOf(scene.Dot("Flame")), Engine::Color::white);
    Game::ZoomCard::onUnzoomCard().Raise();
    EXPECT_FALSE(scene.binder->isZoomedIn);
    // Unzooming must leave the icon canvas active, or marks on other sleeves would stay out of
    // sight.
    EXPECT_TRUE(scene.binder->newIconCanvas->activeSelf());
}

TEST(BinderMarks, ZoomingAPlainCardLeavesTheFirstEditionsMark)
{
    BinderScene scene;
    scene.world.Own("Embercub", false, true);
    scene.world.Own("Embercub", false, false);
    scene.Create();
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();
    scene.Open();
    const Game::Card& plain = *scene.OwnedView(kPlain1);
    // Both sleeves hold an Embercub and both are new. Only the plain one is zoomed, so a match on
    // family and generation alone would wrongly clear the first edition too.
    Game::ZoomCard::onZoomCard().Raise(plain.metaData, plain.instance);
    EXPECT_EQ(scene.binder->newBinderCards, (std::vector<Card>{{"Flame", 1, false, true}}));
}

TEST(BinderMarks, ClosingEmptiesTheNewCardsAndShowStoresTheSleevesAsSeen)
{
    BinderScene scene;
    scene.world.Own("Embercub", false, false);
    scene.world.Own("Sproutling", true, false);
    scene.Create();
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();
    // No "PreviousOwnedCards": every filled sleeve is new.
    EXPECT_EQ(scene.binder->newBinderCards, (std::vector<Card>{{"Flame", 1, false, false}, {"Thorn", 1, true, false}}));
    scene.Open();
    // The whole text is compared, so the field names, their order and the order of the sleeves are
    // part of what this test fixes. It is read while the book is still open, which shows that the
    // write does not wait for closing.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Binder::kPreviousOwnedCardsKey),
              R"({"list":[{"family":"Flame","generation":1,"isShiny":false,"isFirstEdition":false},)"
              R"({"family":"Thorn","generation":1,"isShiny":true,"isFirstEdition":false}]})");
    scene.Close();
    EXPECT_TRUE(scene.binder->newBinderCards.empty());
}

TEST(BinderMarks, AStoredListThatDoesNotParseReadsAsEmpty)
{
    BinderScene scene;
    scene.world.Own("Embercub", false, false);
    Engine::PlayerPrefs::SetString(Binder::kPreviousOwnedCardsKey, "{broken");
    scene.Create();
    Binder::RefreshSleevesForCount();
    scene.binder->UpdateOwnedCards();
    // Reading the broken text as an empty list makes Embercub new again, and the gain is not lost.
    EXPECT_EQ(scene.binder->newBinderCards.size(), 1u);
    // One error in total over the creation, the count and the update, so the bad text is not
    // reported anew at each step.
    EXPECT_EQ(scene.world.engine.Log().Count(Engine::LogType::Error), 1u) << scene.world.engine.Log().Dump();
}

// ---- Showing and hiding ----------------------------------------------------------------------------------------

TEST(BinderShow, TakesTheShopsOverlayAwayAndHidingBringsItBackOnceTheScreenIsGone)
{
    BinderScene scene;
    scene.Create();
    // Called directly and not through Open, so the checks below see what happens before any frame
    // runs.
    scene.binder->Show();
    EXPECT_TRUE(scene.binder->binderObject->activeSelf());
    EXPECT_TRUE(scene.screen->isVisible());
    EXPECT_EQ(scene.shop.calls, (GameTests::CallLog{"ShowButtons(false)", "ShowOverlayCam(false)"}));
    EXPECT_EQ(scene.square.calls, GameTests::CallLog{"HideObject"});
    EXPECT_EQ(scene.hud.calls,
              (GameTests::CallLog{"ShowMoney(false)", "ShowShopButton(false)", "ShowBinderButton(false)",
                                  "ShowAchievementButton(false)", "ShowWheelButton(false)"}));
    scene.world.engine.StepFrames(30, BinderScene::kFrame);
    // Cleared so that the lists compared below hold the calls of the hiding alone.
    scene.shop.calls.clear();
    scene.hud.calls.clear();

    scene.binder->Hide();
    // Only the buttons return at once. The overlay camera has to wait until the screen has
    // finished hiding.
    EXPECT_EQ(scene.shop.calls, GameTests::CallLog{"ShowButtons(true)"});
    EXPECT_EQ(scene.hud.calls.front(), "ShowMoney(true)");
    EXPECT_EQ(scene.square.calls.back(), "ShowObject");
    EXPECT_TRUE(scene.binder->binderObject->activeSelf());  // until the screen's hide ends
    scene.world.engine.StepFrames(30, BinderScene::kFrame);
    // The buttons are switched on twice, first by Hide and again after the camera returns at the
    // end. The exact list makes the order matter.
    EXPECT_EQ(scene.shop.calls, (GameTests::CallLog{"ShowButtons(true)", "ShowOverlayCam(true)", "ShowButtons(true)"}));
    EXPECT_FALSE(scene.binder->binderObject->activeSelf());
    EXPECT_FALSE(scene.screen->isVisible());
    EXPECT_FALSE(scene.binder->isVisible);
}

// ---- Page turns -------------------------------------------------------------------------------------------------

TEST(BinderTurns, StopAtTheFirstAndLastPages)
{
    BinderScene scene;
    scene.Create();
    scene.Open();
    scene.binder->TurnPageBackward();
    scene.swipes->Swipe(0.3f);  // backward
    EXPECT_EQ(scene.binder->currentPage, 1);
    // A refused turn must leave no trace. If the playing flag or the zoom block stayed set, later
    // turns or zooms would be ignored.
    EXPECT_FALSE(scene.binder->animationPlaying);
    EXPECT_FALSE(Game::ZoomCard::blockZooming());
    EXPECT_TRUE(scene.binder->newIconCanvas->activeSelf());

    scene.binder->TurnToLastPage();
    scene.FinishTurn();
    ASSERT_EQ(scene.binder->currentPage, 7);
    // The same limits at the other end, tried by a direct call and by a swipe, since both routes
    // can ask for a turn.
    scene.binder->TurnPageForward();
    scene.swipes->Swipe(-0.3f);
    EXPECT_EQ(scene.binder->currentPage, 7);
    EXPECT_FALSE(scene.binder->animationPlaying);
    EXPECT_FALSE(Game::ZoomCard::blockZooming());
}

TEST(BinderTurns, AreIgnoredWhileATurnRunsOrACardIsZoomed)
{
    BinderScene scene;
    scene.Create();
    scene.Open();
    scene.binder->TurnPageForward();
    scene.binder->TurnPageForward();  // the first turn still runs
    // The page number changes when a turn starts, so it is 2 already; had the second call been
    // accepted, it would be 3.
    EXPECT_EQ(scene.binder->currentPage, 2);
    scene.FinishTurn();
    EXPECT_FALSE(scene.binder->animationPlaying);
    EXPECT_EQ(scene.screen->monsterType->text, "Tide Type");

    // A zoom without card data still counts as zoomed, which is all that the refusals below depend
    // on.
    Game::ZoomCard::onZoomCard().Raise(nullptr, nullptr);
    scene.binder->TurnPageForward();
    scene.binder->TurnPageBackward();
    scene.swipes->Swipe(-0.5f);
    EXPECT_EQ(scene.binder->currentPage, 2);
    scene.binder->Hide();  // no closing while zoomed
    EXPECT_TRUE(scene.binder->isVisible);
}

TEST(BinderTurns, ANegativeSwipeTurnsForwardAndBlocksZoomingUntilTheTurnEnds)
{
    BinderScene scene;
    scene.Create();
    scene.swipes->Swipe(-0.4f);  // not shown: nothing
    EXPECT_EQ(scene.binder->currentPage, 1);
    scene.Open();
    scene.swipes->Swipe(-0.4f);
    EXPECT_EQ(scene.binder->currentPage, 2);
    // During a turn three things hold together: the turn is playing, zooming is blocked and the
    // icons are hidden. All three are undone when it ends.
    EXPECT_TRUE(scene.binder->animationPlaying);
    EXPECT_TRUE(Game::ZoomCard::blockZooming());
    EXPECT_FALSE(scene.binder->newIconCanvas->activeSelf());
    // The fill shows only on the dot of the current page, and it moves when the turn starts.
    EXPECT_TRUE(scene.Dot("Tide").transform().Find("Fill")->gameObject().activeSelf());
    EXPECT_FALSE(scene.Dot("Flame").transform().Find("Fill")->gameObject().activeSelf());
    scene.FinishTurn();
    EXPECT_FALSE(scene.binder->animationPlaying);
    EXPECT_FALSE(Game::ZoomCard::blockZooming());
    EXPECT_TRUE(scene.binder->newIconCanvas->activeSelf());

    // Accepted only because the forward turn has ended; a swipe during it would have been ignored.
    scene.swipes->Swipe(0.4f);
    EXPECT_EQ(scene.binder->currentPage, 1);
    scene.FinishTurn();
    EXPECT_EQ(scene.screen->monsterType->text, "Flame Type");
}

struct RatingCase {
    const char* name;
    bool forward;
    bool asked;
};

// Lets a failing row print its name in place of the raw bytes of the struct.
void PrintTo(const RatingCase& row, std::ostream* out)
{
    *out << row.name;
}

class BinderRating : public testing::TestWithParam<RatingCase> {};

TEST_P(BinderRating, IsAskedOnlyAfterAForwardTurn)
{
    BinderScene scene;
    // Created inactive so that the panel and the screen component are in place before it wakes.
    Engine::GameObject& object = scene.world.engine.CreateObject("UIRatingScreen", false);
    Engine::GameObject& panel = object.CreateChild("Panel");
    auto& rating = Game::ScreenAnimators::AddScreen<Game::UIRatingScreen>(object, "UIRatingScreen", panel);
    object.SetActive(true);
    Game::GameEvents::SetLevel(1);
    scene.Create();
    // Page 2 has a neighbour on both sides, so the backward row makes a real turn; from page 1 it
    // would be refused and prove nothing.
    scene.binder->currentPage = 2;  // the page the last visit ended on
    scene.Open();
    if (GetParam().forward) {
        scene.binder->TurnPageForward();
    } else {
        scene.binder->TurnPageBackward();
    }
    scene.FinishTurn();
    scene.Close();
    // Read after closing, so a rating screen raised at any point of the visit and still up is
    // noticed.
    EXPECT_EQ(rating.isVisible(), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Turns, BinderRating,
                         testing::Values(RatingCase{"Forward", true, true}, RatingCase{"Backward", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Texts ------------------------------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    // The value given to the switch "uselevelProgressionMode", whose name differs from this field.
    bool cardSetMode;
    bool cardProgression;
    int page;
    const char* type;
    const char* availableFrom;
};

void PrintTo(const TextCase& row, std::ostream* out)
{
    *out << row.name;
}

class BinderTexts : public testing::TestWithParam<TextCase> {};

TEST_P(BinderTexts, NameTheFamilyAndThePackItComesFrom)
{
    BinderScene scene;
    // Both switches are set before Create, so the binder is built with them in force.
    scene.world.SetSwitch("uselevelProgressionMode", GetParam().cardSetMode);
    scene.world.SetSwitch("useCardProgression", GetParam().cardProgression);
    // Three plain Stone cards and the first edition below fill four different sleeves, which gives
    // the "4 / 9" checked at the end.
    for (const char* name : {"Pebblet", "Bouldergrim", "Monolithus"})
        scene.world.Own(name, false, false);
    scene.world.Own("Pebblet", false, true);
    scene.Create();
    scene.Open();
    scene.binder->currentPage = GetParam().page;
    scene.binder->Show();  // refresh the front sheet at that page
    EXPECT_EQ(scene.screen->monsterType->text, GetParam().type);
    EXPECT_EQ(scene.screen->availableFrom->text, GetParam().availableFrom);
    // Only the Stone page has a known number of owned cards here, so the row for page 1 skips this
    // check.
    if (GetParam().page == 5) EXPECT_EQ(scene.screen->numberCollected->text, "4 / 9 Collected");
}

// The first three rows stay on page 5 and change one switch at a time: one setting empties the
// pack text, the other cuts " Type" from the family. The last row keeps the defaults and moves to
// page 1, which names no pack.
INSTANTIATE_TEST_SUITE_P(
    Modes, BinderTexts,
    testing::Values(TextCase{"StoneFromPackThree", false, false, 5, "Stone Type", "Available from Pack 3"},
                    TextCase{"CardProgressionNamesNoPack", false, true, 5, "Stone Type", ""},
                    TextCase{"CardSetModeDropsType", true, false, 5, "Stone", "Available from Pack 3"},
                    TextCase{"FirstPackIsNotNamed", false, false, 1, "Flame Type", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinderButton, ReadsTheUnlockedSleevesOverAllSleeves)
{
    BinderScene scene;
    scene.world.Own("Embercub", false, false);
    scene.world.Own("Gilded Pup", false, false);
    scene.Create();
    Binder::RefreshSleevesForCount();
    // Two plain cards in two families fill 2 of the 63 sleeves. The book is never opened here, so
    // the button does not depend on a visit.
    EXPECT_EQ(scene.button->buttonText->text, "2 / 63");
}

}  // namespace
