/*
 * Plays visits to the daily reward screen from the shop and checks when it opens, which tile can
 * be pressed and when it closes again. The fixture adds the screen before the manager, and
 * LaterVisitOnDay stores the state of a returning player before the manager's first frame. Opening
 * is triggered by that start or by the ShopShown event; presses go through the real buttons. Run
 * gives the animations their time, while Advance moves the waiting period.
 */
#include "game/trade/daily/UIDailyReward.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/view/Card.h"
#include "game/foundation/events/GameEvents.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyRewardItem.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/game/trade/daily/DailyWorld.h"

namespace {

using Game::DailyRewardManager;
using GameTests::DailyWorld;

constexpr double kPeriod = DailyWorld::kPeriod;

// The daily screen over the shop, with its manager; the wall clock is moved by the tests.
class UIDailyRewardTest : public testing::Test {
protected:
    // The screen has to be there before any test adds the manager, whose first frame may already
    // open it.
    UIDailyRewardTest() { world.AddScreen(); }

    // A later visit: the screen has opened once after the first trade, and the last collection was `secondsAgo`.
    void LaterVisitOnDay(int day, double secondsAgo)
    {
        // All the stored state comes before AddManager; set later, it would miss the start that
        // decides whether to open.
        Game::FTUEManager::SetFTUEComplete(true);
        DailyRewardManager::SetFirstAppLaunch(false);
        DailyRewardManager::SetCurrentDay(day);
        world.StageLastCollection(secondsAgo);
        world.AddManager();
        world.Run(0.5);  // the show animation
    }
    [[nodiscard]] bool Shown() const { return world.screen->isVisible(); }
    [[nodiscard]] bool Pressable(int day) const
    {
        // A missing tile also counts as not pressable, so a false result alone does not prove that
        // the tile exists.
        Game::UIDailyRewardItem* tile = world.Tile(day);
        return tile != nullptr && tile->button->interactable;
    }

    DailyWorld world;
};

TEST_F(UIDailyRewardTest, AFreshInstallShowsNothingBeforeTheFirstTradeAndDayOneAtTheFirstVisitAfterIt)
{
    world.AddManager();
    Game::GameEvents::ShopShown();
    world.Run(0.5);
    EXPECT_FALSE(Shown());
    // The default of 1 lets an absent key pass: the first launch must simply not be used up while
    // the screen stays closed.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyRewardManager::kFirstAppLaunchKey, 1), 1);

    world.Advance(600);  // the first trade
    Game::FTUEManager::SetFTUEComplete(true);
    Game::GameEvents::ShopShown();
    world.Run(0.5);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyRewardManager::kFirstAppLaunchKey), 0);
    // The shelf is inactive while the screen is open and comes back once it has closed.
    EXPECT_FALSE(Game::ShopShelf::isActive());
    ASSERT_EQ(world.screen->uiItems.size(), 7u);
    // The current day shows its amount, max(1 x 10, 1 x 100) = 100, while the later coin day 2
    // shows just the word.
    EXPECT_EQ(world.Tile(1)->rewardDesc->text, "100");
    EXPECT_EQ(world.Tile(1)->currentDay.day->text, "DAY 1");
    EXPECT_TRUE(world.Tile(1)->currentDay.baseObject->activeSelf());
    EXPECT_EQ(world.Tile(2)->rewardDesc->text, "COINS");
    EXPECT_EQ(world.Tile(5)->rewardDesc->text, "GOLD CARD");
    EXPECT_EQ(world.Tile(7)->rewardDesc->text, "LEGENDARY");
    // The last day has a future look of its own, apart from the one days such as 6 use.
    EXPECT_TRUE(world.Tile(7)->finalFutureDay.baseObject->activeSelf());
    EXPECT_TRUE(world.Tile(6)->futureDay.baseObject->activeSelf());
    EXPECT_TRUE(Pressable(1));
    EXPECT_FALSE(Pressable(2));

    EXPECT_TRUE(world.Tile(1)->button->Click());
    EXPECT_EQ(DailyWorld::Money(), 110);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyRewardManager::kDayKey), 2);
    world.Run(1);
    EXPECT_TRUE(Shown());  // the coins are still flying
    // 2.5 s after the press the coin flight and the hide animation are both over.
    world.Run(1.5);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Game::ShopShelf::isActive());
}

TEST_F(UIDailyRewardTest, TheFirstThreeDaysSitOnTheTopRow)
{
    LaterVisitOnDay(1, kPeriod + 1);
    ASSERT_TRUE(Shown());
    for (int day = 1; day <= 7; ++day) {
        const Engine::Transform* row = world.Tile(day)->transform().parent();
        // Comparing the two conditions checks both directions: days 1 to 3 are on the top row and
        // days 4 to 7 are not.
        EXPECT_EQ(row == world.screen->uiListItemTopRow->transform().parent(), day <= 3) << "day " << day;
    }
    // The template itself stays hidden, or an extra tile would stand in the row.
    EXPECT_FALSE(world.screen->uiListItemTopRow->gameObject().activeSelf());
}

TEST_F(UIDailyRewardTest, AfterACollectTheTileIsNotPressableUntilAFullPeriodPasses)
{
    LaterVisitOnDay(2, kPeriod + 1);
    ASSERT_TRUE(Pressable(2));
    EXPECT_TRUE(world.Tile(2)->button->Click());
    EXPECT_FALSE(world.collect->interactable);
    EXPECT_FALSE(Pressable(2));
    EXPECT_FALSE(Pressable(3));
    EXPECT_FALSE(world.Tile(2)->button->Click());  // a second tap collects nothing
    // 10 + 2 x 100 = 210, paid once despite two presses.
    EXPECT_EQ(DailyWorld::Money(), 210);
    // Lets the coins land and the screen close before the next visit.
    world.Run(3);

    world.Advance(kPeriod);
    Game::GameEvents::ShopShown();
    world.Run(0.5);
    ASSERT_TRUE(Shown());  // due, but the tile waits for the period to be over
    EXPECT_FALSE(Pressable(3));
    // Closed at once, so the next ShopShown opens it anew and works the tiles out again.
    world.screen->HideInstant();

    // Now 82801 s have passed since the collect, one more than the period.
    world.Advance(1);
    Game::GameEvents::ShopShown();
    world.Run(0.5);
    EXPECT_TRUE(Pressable(3));
}

TEST_F(UIDailyRewardTest, ACardRewardStaysOnTheCardUntilItIsDismissed)
{
    LaterVisitOnDay(5, kPeriod + 1);
    EXPECT_TRUE(world.Tile(5)->button->Click());
    EXPECT_TRUE(world.screen->cardGo->activeSelf());
    EXPECT_TRUE(world.screen->dismissButton->activeSelf());
    EXPECT_TRUE(world.screen->card->gameObject().activeInHierarchy());
    // Twice as long as a coin reward keeps the screen up; only the dismiss button ends this one.
    world.Run(5);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(world.dismiss->Click());
    world.Run(0.5);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(world.screen->cardGo->activeSelf());
}

TEST_F(UIDailyRewardTest, AFirstSkinRewardHidesTheScreenAtOnce)
{
    LaterVisitOnDay(3, kPeriod + 1);
    EXPECT_TRUE(world.Tile(3)->button->Click());
    // Too short for a coin flight, so this would fail if a skin reward waited like a coin reward.
    world.Run(0.5);  // the hide animation only
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Game::ShopShelf::isActive());
}

TEST_F(UIDailyRewardTest, TheCollectButtonCollectsTheCurrentDay)
{
    LaterVisitOnDay(4, kPeriod + 1);
    EXPECT_TRUE(world.collect->Click());
    // The button pays the same as the tile would: 10 + 4 x 100 = 410.
    EXPECT_EQ(DailyWorld::Money(), 410);
    EXPECT_FALSE(world.collect->interactable);
}

TEST_F(UIDailyRewardTest, WithTheSwitchOffTheScreenNeverOpensButTheTimesAreKept)
{
    // Switched off before the manager starts, so the start already runs under it.
    world.cards.SetSwitch(Game::UIDailyReward::kUseDailyRewards, false);
    LaterVisitOnDay(1, 2 * kPeriod);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DailyRewardManager::currentDay(), 1);
    // The last launch, staged ten days back, now reads as the present: the refresh still ran.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardManager::kLastLaunchKey),
              Game::LocalClock::FormatDate(DailyRewardManager::Now()));
}

TEST_F(UIDailyRewardTest, NothingIsDueWithinAPeriod)
{
    // 82799 s is one second short. At exactly 82800 s the screen would open, with its tile still
    // locked.
    LaterVisitOnDay(2, kPeriod - 1);
    EXPECT_FALSE(Shown());
}

}  // namespace
