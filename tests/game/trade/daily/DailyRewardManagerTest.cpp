/*
 * Checks how DailyRewardManager decides whether a reward may be collected, what it pays and which
 * day comes next. StartOnDay puts the stored times and the day in place, lets the manager start
 * and empties the log, so a test sees only its own messages. The tests then move the wall clock,
 * call CollectReward and read the outcome back from the money, PlayerPrefs, the log and the static
 * getters. Two parameterized suites cover the coin amounts and the stored day numbers.
 */
#include "game/trade/daily/DailyRewardManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/database/CardDatabase.h"
#include "game/trade/spin/LocalClock.h"
#include "tests/game/trade/daily/DailyWorld.h"

namespace {

using Game::DailyRewardManager;
using GameTests::DailyWorld;

constexpr double kPeriod = DailyWorld::kPeriod;

// The streak under way on day `day`, its last collection `secondsAgo` before now; the manager has started.
class DailyRewardManagerTest : public testing::Test {
protected:
    // The times and the day must be stored before AddManager, because that call runs the frame in
    // which the manager starts and reads them.
    void StartOnDay(int day, double secondsAgo)
    {
        world.StageLastCollection(secondsAgo);
        DailyRewardManager::SetCurrentDay(day);
        manager = &world.AddManager();
        world.engine.Log().Clear();
    }
    [[nodiscard]] std::vector<std::string> Logs() const { return world.engine.Log().Messages(Engine::LogType::Log); }
    [[nodiscard]] static std::string LastCollected()
    {
        return Engine::PlayerPrefs::GetString(DailyRewardManager::kLastCollectedKey);
    }
    // Goes through the same formatter as the stored times, so the two texts can be compared
    // directly.
    [[nodiscard]] static std::string NowText() { return Game::LocalClock::FormatDate(DailyRewardManager::Now()); }

    DailyWorld world;
    // Null until StartOnDay or the test itself adds the manager; the coin table tests never set
    // it, as they use only static calls.
    DailyRewardManager* manager = nullptr;
};

TEST_F(DailyRewardManagerTest, ExactlyOnePeriodAfterTheLastCollectionIsRefusedOneSecondLaterItPays)
{
    // The limit itself is excluded: 82800 s after the last collection is refused, 82801 s pays.
    StartOnDay(1, kPeriod);
    int raised = 0;
    (void)DailyRewardManager::onCollectDailyReward().Connect([&raised] { ++raised; });
    const std::string before = LastCollected();

    manager->CollectReward();
    EXPECT_EQ(Logs(), std::vector<std::string>{"Can't collect - already collected today"});
    // 10 is the money every world here begins with, so later sums read as 10 plus the reward.
    EXPECT_EQ(DailyWorld::Money(), 10);
    EXPECT_EQ(LastCollected(), before);
    EXPECT_EQ(raised, 0);

    world.Advance(1);
    // Without this the refusal above would still be the front entry of the log checked at the end.
    world.engine.Log().Clear();
    manager->CollectReward();
    EXPECT_EQ(DailyWorld::Money(), 110);  // day 1: max(1 x 10, 1 x 100)
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(DailyRewardManager::currentDay(), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.1.claimed"), 1);
    EXPECT_EQ(LastCollected(), NowText());
    EXPECT_EQ(Logs().front(), "Daily Reward Collected - Day 1");
}

TEST_F(DailyRewardManagerTest, TwoPeriodsAfterTheLastCollectionIsRefusedAsExpiredAndTheStreakStartsOver)
{
    StartOnDay(4, kPeriod + 1);
    // The manager started with a collectable time; moving it back only now makes CollectReward
    // itself meet the expiry, not the start.
    world.StageLastCollection(2 * kPeriod);

    manager->CollectReward();
    EXPECT_EQ(Logs().front(), "Can't collect - more than 1 day expired");
    EXPECT_EQ(DailyWorld::Money(), 10);
    EXPECT_EQ(DailyRewardManager::currentDay(), 1);
    // The reset stores a time one period (23 hours) before now: at 12:00 on 10 March that is 13:00
    // on 9 March.
    EXPECT_EQ(LastCollected(), Game::LocalClock::FormatDate(DailyRewardManager::Now().AddSeconds(-kPeriod)));

    world.Advance(1);  // stored times have whole seconds: the reset stands exactly one period back
    manager->CollectReward();
    EXPECT_EQ(DailyWorld::Money(), 110);
    // Day 1 was paid, not the day 4 of the lost streak: 10 + 100 = 110.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.1.claimed"), 1);
    EXPECT_EQ(DailyRewardManager::currentDay(), 2);
}

TEST_F(DailyRewardManagerTest, TheLastDayIsFollowedByTheFirst)
{
    // The shipped table has seven days, so the day after 7 wraps to 1.
    StartOnDay(7, kPeriod + 1);
    manager->CollectReward();
    EXPECT_EQ(DailyRewardManager::currentDay(), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.7.claimed"), 1);
}

TEST_F(DailyRewardManagerTest, ASkinDayClaimedBeforePaysCoinsAndUnlocksNothing)
{
    // The claimed flag is what turns a repeated skin day into coins. Day 3 then pays max(3 x 10, 3
    // x 100) = 300 on top of the opening 10.
    Engine::PlayerPrefs::SetInt("reward.3.claimed", 1);
    StartOnDay(3, kPeriod + 1);
    manager->CollectReward();
    EXPECT_EQ(DailyWorld::Money(), 310);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("HAND.skin.hand_daily.isUnlocked"));
    EXPECT_EQ(DailyRewardManager::currentDay(), 4);
}

TEST_F(DailyRewardManagerTest, AFirstSkinDayUnlocksAndActivatesTheSkinWithoutTheSkinShop)
{
    // No claimed flag is stored here, so the day gives the skin and no coins: the money stays at
    // 10.
    StartOnDay(3, kPeriod + 1);
    manager->CollectReward();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("HAND.skin.hand_daily.isUnlocked"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("HAND_ActiveSkin"), "hand_daily");
    EXPECT_EQ(DailyWorld::Money(), 10);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.3.claimed"), 1);
}

TEST_F(DailyRewardManagerTest, ASkinThatDoesNotExistLogsTheShopsErrorAndStillCounts)
{
    StartOnDay(3, kPeriod + 1);
    // Days count from 1 and the table from 0, so index 2 is day 3. The change comes after the
    // start, so the ID is taken from the table when collecting.
    manager->rewards[2].skinID = "hand_missing";
    manager->CollectReward();
    EXPECT_TRUE(world.engine.Log().Contains(Engine::LogType::Error,
                                            "Attempting to activate a non-existant skin: HAND - hand_missing"));
    // A failed activation does not hold the streak up: the day is marked claimed and day 4
    // follows.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.3.claimed"), 1);
    EXPECT_EQ(DailyRewardManager::currentDay(), 4);
}

// One row of the coin table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct CoinCase {
    const char* name;
    int tier;     // "HighestBoughtPacketTier"
    double cost;  // of the first tier, in the active balance data
    int day;
    // The bare reward, without the opening money.
    double coins;
};

class DailyRewardCoinsTest : public DailyRewardManagerTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(DailyRewardCoinsTest, PaysTheLargerOfDayTimesCostAndDayTimesAHundred)
{
    // Only the first tier's cost is replaced; the others keep their shipped cost. That is why tier
    // 4 with a first cost of 10 still pays max(1 x 500, 1 x 100) = 500.
    world.cards.Balance().activeData->packets.front().cost = GetParam().cost;
    Engine::PlayerPrefs::SetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, GetParam().tier);
    // Tier 99 is held to the last entry, 2 x 1000 = 2000, and tier 0 to the first, 1 x 250. With
    // cost 20 on day 3 the hundreds win: 300 against 60.
    EXPECT_EQ(DailyRewardManager::GetRewardCoins(GetParam().day), GetParam().coins);
}

// The shipped tiers cost 10, 40, 150, 500, 2000, 7500 and, last, 1000.
INSTANTIATE_TEST_SUITE_P(Table, DailyRewardCoinsTest,
                         testing::Values(CoinCase{"Day3Cost20", 1, 20, 3, 300}, CoinCase{"Day3Cost250", 1, 250, 3, 750},
                                         CoinCase{"TierAboveTheTableUsesTheLast", 99, 10, 2, 2000},
                                         CoinCase{"TierZeroUsesTheFirst", 0, 250, 1, 250},
                                         CoinCase{"Tier4", 4, 10, 1, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardManagerTest, ACardDayWithoutAPackOfTheTierDrawsFromTheFirstPackAndPaysItsValue)
{
    Engine::PlayerPrefs::SetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, 99);
    StartOnDay(5, kPeriod + 1);
    // Counted first, so that the check holds however many cards the world already owns.
    const std::size_t owned = world.cards.Database().savedCards.list.size();
    manager->CollectReward();
    ASSERT_EQ(world.cards.Database().savedCards.list.size(), owned + 1);
    const Game::CardDatabase::SavedCard& saved = world.cards.Database().savedCards.list.back();
    const std::shared_ptr<Game::CardMetaData> design = world.cards.Card(saved.cardName);
    EXPECT_TRUE(design->isGold);
    EXPECT_EQ(saved.instance->packetID, world.cards.Database().cardPackets.front()->id);
    // The expected sum is worked out from the card actually drawn, so the test does not depend on
    // which one it is.
    EXPECT_EQ(DailyWorld::Money(), 10 + saved.instance->GetValue(*design, false));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("reward.5.claimed"), 1);
}

TEST_F(DailyRewardManagerTest, ALegendaryDayDrawsFromThePackOfTheHighestTierBought)
{
    Engine::PlayerPrefs::SetInt(Game::CardDatabase::kHighestBoughtPacketTierKey, 2);
    StartOnDay(7, kPeriod + 1);
    manager->CollectReward();
    const Game::CardDatabase::SavedCard& saved = world.cards.Database().savedCards.list.back();
    EXPECT_EQ(saved.instance->valueRarity, 4);
    // Tiers count from 1: tier 2 is the pack at index 1.
    EXPECT_EQ(saved.instance->packetID, world.cards.Database().cardPackets[1]->id);
}

TEST_F(DailyRewardManagerTest, ADamagedLastCollectionStartsTheTimesAfreshAndMakesDayOneDue)
{
    // StartOnDay does not fit here: the damaged text has to replace the staged time before the
    // manager starts.
    DailyRewardManager::SetCurrentDay(4);
    world.StageLastCollection(kPeriod + 1);
    Engine::PlayerPrefs::SetString(DailyRewardManager::kLastCollectedKey, "13/45/2026 99:00:00");
    manager = &world.AddManager();
    EXPECT_EQ(LastCollected(), Game::LocalClock::FormatDate(DailyRewardManager::Now().AddSeconds(-kPeriod)));
    // The first launch, staged ten days back, is overwritten with the present time as well.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardManager::kFirstLaunchKey), NowText());

    world.Advance(1);
    manager->CollectReward();
    EXPECT_EQ(DailyWorld::Money(), 410);  // the stored day 4 stays: only the times start afresh
}

TEST_F(DailyRewardManagerTest, AWrittenTimeReadsBackExactly)
{
    // The clock carries 700 ms, which the stored text drops. Now() must drop them too, or the
    // ticks would differ and the elapsed time would be 0.7 s instead of 0.
    world.clock->Set(Engine::DateTime(2026, 12, 31, 23, 59, 58, 700, Engine::DateTimeKind::Local));
    StartOnDay(2, kPeriod + 1);
    manager->CollectReward();
    EXPECT_EQ(LastCollected(), "12/31/2026 23:59:58");
    EXPECT_EQ(Game::LocalClock::ParseDate(LastCollected())->Ticks(), DailyRewardManager::Now().Ticks());
    EXPECT_EQ(DailyRewardManager::ElapsedSinceCollect(), 0.0);
}

struct StoredDayCase {
    const char* name;
    int stored;
    int read;
};

class DailyRewardStoredDayTest : public DailyRewardManagerTest, public testing::WithParamInterface<StoredDayCase> {};

TEST_P(DailyRewardStoredDayTest, ADayOutsideTheListReadsAsTheFirst)
{
    // Valid days run from 1 to 7; 8, 0 and -3 all read as 1.
    StartOnDay(GetParam().stored, kPeriod + 1);
    EXPECT_EQ(DailyRewardManager::currentDay(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Table, DailyRewardStoredDayTest,
                         testing::Values(StoredDayCase{"First", 1, 1}, StoredDayCase{"Last", 7, 7},
                                         StoredDayCase{"PastTheEnd", 8, 1}, StoredDayCase{"Zero", 0, 1},
                                         StoredDayCase{"Negative", -3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardManagerTest, RefreshLogsTheHoursAndDaysSinceTheLaunches)
{
    StartOnDay(1, kPeriod / 2);  // the first launch ten days back; the start's refresh was the last launch
    // 5400 s is 1.5 hours, and 5400 / 86400 = 0.0625 days on top of the ten. Days are calendar
    // length here, not the 23-hour reward period.
    world.Advance(5400);
    manager->Refresh();
    EXPECT_EQ(Logs(),
              (std::vector<std::string>{"1.5 hours since app last launched", "10.0625 days since app first launched"}));
    world.engine.Log().Clear();
    // The refresh before stored the present as the last launch, so with the clock unmoved the
    // difference is 0.
    manager->Refresh();
    EXPECT_EQ(Logs().front(), "0 hours since app last launched");
}

TEST_F(DailyRewardManagerTest, RefreshWorksOutTheDayFlags)
{
    StartOnDay(3, kPeriod + 1);
    const std::vector<Game::DailyReward>& days = manager->rewards;
    ASSERT_EQ(days.size(), 7u);
    EXPECT_TRUE(days[1].isPastDay);
    EXPECT_TRUE(days[2].isCurrentDay);
    EXPECT_FALSE(days[2].isPastDay || days[2].isFutureDay);
    EXPECT_TRUE(days[3].isFutureDay);
    EXPECT_FALSE(days[2].isCollected);
    manager->CollectReward();
    EXPECT_TRUE(manager->rewards[3].isCurrentDay);
    // Day 4 reads as collected although only day 3 was paid: right after a collect the new current
    // day has to wait.
    EXPECT_TRUE(manager->rewards[3].isCollected);
}

}  // namespace
