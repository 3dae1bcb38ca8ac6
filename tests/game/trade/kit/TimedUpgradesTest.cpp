/*
 * Checks how timed boosts are started, prolonged, announced, expired and reloaded, against a clock
 * that moves when a test advances it. TimedUpgrades::Add creates a boost or extends the running
 * one with the same id, and a new boost reaches PlayerPrefs as JSON; ClearExpired later drops what
 * has run out. The end is kept as local time text in whole seconds, so the expected strings follow
 * from the 14:05:09 start. The load cases go the other way: they fill the store first and then
 * look at the list.
 */
#include "game/trade/kit/TimedUpgrades.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/TimeSpan.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::TimeSpan;
using Game::TimedUpgrade;
using Game::TimedUpgrades;

// The local clock stands at 03/07/2026 14:05:09 and four tenths, two hours east of Greenwich.
class TimedUpgradesTest : public testing::Test {
protected:
    TimedUpgradesTest() { Engine::Clock::SetSource(clock); }
    // Runs before the members are destroyed, so the source is reset while the fake clock still
    // exists.
    ~TimedUpgradesTest() override { Engine::Clock::ResetSource(); }

    void Advance(double seconds) { clock->Advance(TimeSpan::FromSeconds(seconds)); }

    // Declared before the clock and so destroyed after it; the tests create their listeners
    // through it.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>(
        Engine::DateTime(2026, 3, 7, 12, 5, 9, 400, Engine::DateTimeKind::Utc), TimeSpan::FromHours(2));
};

TEST_F(TimedUpgradesTest, ANewBoostRunsForItsSecondsAndIsStored)
{
    // 14:05:09.4 plus 300 seconds is 14:10:09.4, and the text drops the fraction. Measured from
    // the exact time that leaves 299.6 seconds, yet a fresh boost must still report its full 300.
    const std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Add("speed", 300, 600);
    EXPECT_EQ(boost->endTime, "03/07/2026 14:10:09");
    EXPECT_EQ(boost->GetSecondsLeft(), 300);
    EXPECT_EQ(boost->GetTimeLeftString(), "5:00");
    EXPECT_EQ(TimedUpgrades::Get("speed"), boost);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("TimedUpgrades"),
              R"({"data":[{"id":"speed","endTime":"03/07/2026 14:10:09","maxSeconds":600.0}]})");
}

TEST_F(TimedUpgradesTest, ExtensionsStopAtTheCap)
{
    const std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Add("speed", 300, 600);
    TimedUpgrades::Add("speed", 300, 600);
    // 300 + 300 just reaches the cap of 600, which puts the end at 14:15:09.
    EXPECT_EQ(boost->GetSecondsLeft(), 600);

    // The clock now reads 14:06:49, so a full 600 seconds from here ends at 14:16:49.
    Advance(100);
    TimedUpgrades::Add("speed", 300, 600);  // 500 left: only 100 fit under the cap
    EXPECT_EQ(boost->GetSecondsLeft(), 600);
    EXPECT_EQ(boost->endTime, "03/07/2026 14:16:49");

    TimedUpgrades::Add("speed", 300, 9000);  // at the cap; the boost keeps its own
    EXPECT_EQ(boost->endTime, "03/07/2026 14:16:49");
    EXPECT_EQ(TimedUpgrades::list().size(), 1u);
}

// The old end lies 700 seconds back at the second call. Adding 300 to it would leave the boost at
// -400, so an expired boost has to count from the present instead.
TEST_F(TimedUpgradesTest, AnExpiredBoostNotYetClearedRestartsNow)
{
    const std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Add("speed", 300, 600);
    Advance(1000);
    TimedUpgrades::Add("speed", 300, 600);
    EXPECT_EQ(boost->GetSecondsLeft(), 300);
}

TEST_F(TimedUpgradesTest, AnUncappedBoostGrowsByEveryCall)
{
    // A cap of 0 means no limit: 3000 + 3900 = 6900 seconds are kept in full.
    const std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Add("gold", 3000, 0);
    TimedUpgrades::Add("gold", 3900, 0);
    EXPECT_EQ(boost->GetSecondsLeft(), 6900);
    EXPECT_EQ(boost->GetTimeLeftString(), "55:00");  // 1 h 55 min: the hours are not shown
}

TEST_F(TimedUpgradesTest, EveryAddAnnouncesTheBoostThroughItsOwnEvent)
{
    const std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Add("speed", 300, 600);
    int announced = 0;
    int changed = 0;
    Engine::GameObject& listener = engine.CreateObject("Listener");
    // Connected after the first Add, so the two calls below are the ones counted.
    TimedUpgrades::onUpgradeChanged().Connect(listener, [&](const std::shared_ptr<TimedUpgrade>& which) {
        EXPECT_EQ(which, boost);
        ++announced;
    });
    boost->onValueChanged.Connect(listener, [&] { ++changed; });
    TimedUpgrades::Add("speed", 300, 600);
    TimedUpgrades::Add("speed", 300, 600);  // at the cap: announced all the same
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(changed, 2);
}

TEST_F(TimedUpgradesTest, ClearingRemovesExpiredBoostsWithTheirEventsButSavesNothing)
{
    const std::shared_ptr<TimedUpgrade> shortBoost = TimedUpgrades::Add("short", 10, 0);
    const std::shared_ptr<TimedUpgrade> longBoost = TimedUpgrades::Add("long", 100, 0);
    // Taken before anything expires, to compare with the store after the clearing.
    const std::string stored = Engine::PlayerPrefs::GetString("TimedUpgrades");
    int expired = 0;
    int cleared = 0;
    Engine::GameObject& listener = engine.CreateObject("Listener");
    shortBoost->onExpire.Connect(listener, [&] { ++expired; });
    // Adds 100 rather than 1, so a wrong expiry of the long boost could not pass for the short
    // one's single count.
    longBoost->onExpire.Connect(listener, [&] { expired += 100; });
    TimedUpgrades::onUpgradeChanged().Connect(listener, [&](const std::shared_ptr<TimedUpgrade>& which) {
        // A clearing names no boost: the shared event carries null, unlike the one raised by Add.
        EXPECT_EQ(which, nullptr);
        ++cleared;
    });
    // One second is left after nine, so this clearing must find nothing; the tenth second brings
    // the boost to its end.
    Advance(9);
    TimedUpgrades::ClearExpired();
    EXPECT_EQ(cleared, 0);
    Advance(1);
    TimedUpgrades::ClearExpired();
    // The second call has nothing left to remove and must raise neither event again.
    TimedUpgrades::ClearExpired();
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(TimedUpgrades::Get("short"), nullptr);
    EXPECT_EQ(TimedUpgrades::Get("long"), longBoost);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("TimedUpgrades"), stored);
}

TEST_F(TimedUpgradesTest, TheTimeLeftShowsMinutesAndSecondsOnly)
{
    const std::shared_ptr<TimedUpgrade> boost = TimedUpgrades::Add("speed", 3900, 0);
    EXPECT_EQ(boost->GetTimeLeftString(), "5:00");
    // 3900 - 3841 leaves 59 seconds; the 60 that follow take it to -1, which the text shows as
    // 0:00 while GetSecondsLeft stays negative.
    Advance(3841);
    EXPECT_EQ(boost->GetTimeLeftString(), "0:59");
    Advance(60);
    EXPECT_LT(boost->GetSecondsLeft(), 0);
    EXPECT_EQ(boost->GetTimeLeftString(), "0:00");
}

// Text that cannot be parsed gives DateTime::MinValue, so far back that the seconds left are
// negative whatever the clock says. This is why the test sets no fake clock.
TEST(TimedUpgrade, AnUnreadableEndReadsAsExpired)
{
    Engine::TestEngine engine;
    TimedUpgrade boost;
    boost.endTime = "14:05 on Saturday";
    EXPECT_EQ(boost.GetEndTime(), Engine::DateTime::MinValue);
    EXPECT_LT(boost.GetSecondsLeft(), 0);
    EXPECT_EQ(boost.GetTimeLeftString(), "0:00");
}

struct StoredCase {
    const char* name;
    const char* stored;
    const char* running;  // the id of the boost loaded, or "" for none
    // True where loading must log exactly one error; the other cases must log none.
    bool logsError;
};

class TimedUpgradesLoadTest : public TimedUpgradesTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(TimedUpgradesLoadTest, TheFirstUseLoadsTheRunningBoostsOnly)
{
    // Has to come before the first call to list(), because that call is what reads the store.
    Engine::PlayerPrefs::SetString("TimedUpgrades", GetParam().stored);
    const std::string running = GetParam().running;
    ASSERT_EQ(TimedUpgrades::list().size(), running.empty() ? 0u : 1u);
    if (!running.empty()) {
        EXPECT_EQ(TimedUpgrades::list()[0]->id, running);
        EXPECT_EQ(TimedUpgrades::list()[0]->maxSeconds, 600);
    }
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), GetParam().logsError ? 1u : 0u) << engine.Log().Dump();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("TimedUpgrades"), GetParam().stored);  // kept until the next save
}

// With the clock at 14:05:09, an end of 14:06:00 still runs for 51 seconds, while an end of
// 14:05:09 already counts as over. An unreadable end is dropped silently like an expired one, and
// an object without a list loads as empty; text that is not JSON is the one case that logs.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedUpgradesLoadTest,
    testing::Values(
        StoredCase{"Running", R"({"data":[{"id":"speed","endTime":"03/07/2026 14:06:00","maxSeconds":600}]})", "speed",
                   false},
        StoredCase{"ExpiredWhileClosed",
                   R"({"data":[{"id":"old","endTime":"03/07/2026 14:05:09","maxSeconds":600},)"
                   R"({"id":"new","endTime":"03/07/2026 15:00:00","maxSeconds":600}]})",
                   "new", false},
        StoredCase{"UnreadableEnd", R"({"data":[{"id":"odd","endTime":"soon","maxSeconds":600}]})", "", false},
        StoredCase{"NotJson", "speed until three", "", true}, StoredCase{"NoList", "{}", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
