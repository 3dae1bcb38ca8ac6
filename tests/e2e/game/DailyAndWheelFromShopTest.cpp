/*
 * Plays two later visits to the shop through the screen, one for the daily reward and one for the
 * wheel's free spin. The fixture installs a fake clock first, then Visit starts the game with one
 * saved card and stored dates that lie a chosen time back from that clock. Each test presses
 * buttons by their labels and checks the money, the stored preferences and what is still visible.
 * Because no test moves the clock, dates and ticks can be compared exactly.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/daily/DailyRewardManager.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/spin/LocalClock.h"
#include "game/trade/spin/SpinState.h"
#include "game/trade/wheel/GameController.h"
#include "tests/e2e/game/ShopVisit.h"
#include "tests/support/FakeClock.h"

namespace {

using Game::DailyRewardManager;

// A later visit after the first trade, on a wall clock that stands still: the daily streak was last collected
// `collectedAgo` seconds back by a visit an hour before that.
class DailyAndWheelFromShop : public testing::Test {
protected:
    DailyAndWheelFromShop() { Engine::Clock::SetSource(clock); }
    ~DailyAndWheelFromShop() override
    {
        // The run has to go while the fake clock is still the source; left to member destruction,
        // it would end only after ResetSource.
        run.reset();
        Engine::Clock::ResetSource();
    }

    // Must be called before a test touches run, which is empty until then.
    void Visit(double collectedAgo)
    {
        Game::CardDatabase::SavedCardList saved;
        saved.list = {E2e::Saved("Embercub", false, false, "Starter")};
        run.emplace(saved, [collectedAgo] {
            Engine::PlayerPrefs::SetInt("isFTUEComplete", 1);
            Engine::PlayerPrefs::SetInt(DailyRewardManager::kFirstAppLaunchKey, 0);
            const Engine::DateTime now = Game::LocalClock::Now();
            // Both launches get the same date, an hour before the collect: with 82860 seconds that
            // is 86460 back, or 24 hours and 1 minute.
            for (const char* key : {DailyRewardManager::kFirstLaunchKey, DailyRewardManager::kLastLaunchKey})
                Engine::PlayerPrefs::SetString(key, Game::LocalClock::FormatDate(now.AddSeconds(-collectedAgo - 3600)));
            Engine::PlayerPrefs::SetString(DailyRewardManager::kLastCollectedKey,
                                           Game::LocalClock::FormatDate(now.AddSeconds(-collectedAgo)));
        });
    }

    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
    // Optional so that the visit is built after the clock is set, with an age each test picks.
    std::optional<E2e::ShopVisit> run;
};

TEST_F(DailyAndWheelFromShop, TheDailyScreenOpensAtTheVisitAndCollectPaysTheDayAfterTheCoinFlight)
{
    // 82800 seconds are 23 hours, so the last collect lies 23 hours and 1 minute back.
    Visit(82800 + 60);
    ASSERT_TRUE(run->Press("COLLECT")) << run->engine->Log().Dump();
    // The 10 coins held before plus 100 for day 1, already paid while the screen is still up.
    EXPECT_EQ(Game::Currencies::money().amount(), 10 + 100);
    Game::UIDailyReward* screen = Game::UIDailyReward::instance.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());  // the coins fly first
    ASSERT_TRUE(run->RunUntil([screen] { return !screen->isVisible(); }, 5));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyRewardManager::kDayKey), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.1.claimed"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardManager::kLastCollectedKey),
              Game::LocalClock::FormatDate(Game::LocalClock::Now()));
    EXPECT_TRUE(run->RunUntil([] { return App::FindVisibleObject("Shelf Starter").has_value(); }, 2));
}

TEST_F(DailyAndWheelFromShop, TheOverlaysWheelButtonOpensTheWheelWhoseFreeSpinPaysAndWaitsFourHours)
{
    Visit(60);                                                      // collected a minute ago: nothing covers the shop
    ASSERT_TRUE(run->Press("SPIN!")) << run->engine->Log().Dump();  // the overlay's button
    FortuneWheel::GameController* wheel = FortuneWheel::GameController::ins();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(run->Press("SPIN!"));  // the wheel's free spin, over the overlay
    ASSERT_TRUE(run->RunUntil([] { return App::FindVisibleButton("CLAIM").has_value(); }, 10));
    // The index is read once CLAIM shows, when the spin has landed.
    const auto& piece = wheel->PiecesOfWheel[static_cast<std::size_t>(wheel->rewardIndex)];
    const double paid = piece.rewardCategory == FortuneWheel::GameController::RewardEnum::VIP
                            ? wheel->VipFallbackCoins()
                            : static_cast<double>(piece.rewardAmount);
    ASSERT_TRUE(run->Press("CLAIM"));
    EXPECT_EQ(Game::Currencies::money().amount(), 10 + paid);
    EXPECT_EQ(Game::SpinState::NextSpinTicks(),
              Game::LocalClock::NowTicks() + FortuneWheel::GameController::kCooldownTicks);
    (void)run->RunUntil([] { return false; }, 0.5);
    // The predicate above never holds, so half a second of frames passes first and a button that
    // returns late in that time is caught too.
    EXPECT_FALSE(App::FindVisibleButton("SPIN!").has_value());  // neither the free spin again nor the overlay's
}

}  // namespace
