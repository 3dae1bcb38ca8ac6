/*
 * Opens the daily reward screen through the shop's event and collects day one, checking both the
 * screen and the money balance. The fixture writes launch and collection dates to PlayerPrefs
 * under a fake clock before the manager is added, so that the manager finds a reward due when it
 * starts. The manager then gets two frames before the screen that depends on it is added.
 */
#include "app/DailyRewardUi.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/database/CardDatabase.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/daily/UIDailyRewardItem.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::DailyRewardManager;
using Game::UIDailyReward;

// The game scene's daily manager and the shop's daily screen, a later visit after the first trade with day 1 due
// (the last collection a period and a minute ago); the wall clock stands still.
class DailyRewardUiTest : public testing::Test {
protected:
    DailyRewardUiTest()
    {
        // The fake source goes in before the first LocalClock::Now(), so the stored dates and the
        // manager's later readings share one clock.
        Engine::Clock::SetSource(clock);
        engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
            Game::RemoteParameterManager::LoadRecords();
        engine.CreateObject("CardDatabase").AddComponent<Game::CardDatabase>();
        Game::FTUEManager::SetFTUEComplete(true);
        DailyRewardManager::SetFirstAppLaunch(false);
        const Engine::DateTime now = Game::LocalClock::Now();
        // Both launch dates lie three days back, which makes this a returning player and not a
        // first launch.
        for (const char* key : {DailyRewardManager::kFirstLaunchKey, DailyRewardManager::kLastLaunchKey})
            Engine::PlayerPrefs::SetString(key, Game::LocalClock::FormatDate(now.AddDays(-3)));
        // 82860 seconds are 23 hours and one minute: a 23-hour period of 82800 seconds plus 60
        // more, just enough for the next reward to be due.
        Engine::PlayerPrefs::SetString(DailyRewardManager::kLastCollectedKey,
                                       Game::LocalClock::FormatDate(now.AddSeconds(-82860)));
        App::AddDailyRewardManager();
        engine.StepFrames(2);  // the game scene starts before the shop scene loads
        App::AddDailyRewardScreen();
        engine.StepFrames(2);
    }
    // The clock source is global, so it is put back before the members are destroyed and before
    // another test reads the time.
    ~DailyRewardUiTest() override { Engine::Clock::ResetSource(); }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
};

TEST_F(DailyRewardUiTest, AShopVisitOpensTheSevenDaysAndCollectPaysDayOne)
{
    UIDailyReward& screen = *UIDailyReward::instance;
    ASSERT_FALSE(screen.isVisible());
    ASSERT_EQ(DailyRewardManager::instance->rewards.size(), 7u);
    // The wait after the event has a condition that is never met, so it runs to its full limit and
    // gives the screen time to open.
    Game::GameEvents::ShopShown();
    (void)engine.RunUntil([] { return false; }, 0.5);
    ASSERT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.uiItems.size(), 7u);
    EXPECT_EQ(screen.uiItems.front()->rewardDesc->text, "100");
    EXPECT_FALSE(screen.cardGo->activeSelf());

    // Taken before the click, so the check measures the payment alone, whatever balance the player
    // starts with.
    const double before = Game::Currencies::money().amount();
    ASSERT_EQ(screen.collectButton->gameObject().GetComponentInChildren<Engine::Text>()->text, "COLLECT");
    EXPECT_TRUE(screen.collectButton->Click());
    EXPECT_EQ(Game::Currencies::money().amount(), before + 100);
    (void)engine.RunUntil([&screen] { return !screen.isVisible(); }, 5);
    // The result of the wait above is discarded, so this line is what fails if the screen is still
    // open at the limit.
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
