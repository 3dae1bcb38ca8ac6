/*
 * Drives the reminder manager through pauses, returns and quits against a fake clock and a fake
 * notification service, then reads back what was scheduled. A pause or a quit queues a rotating
 * reminder 23 hours ahead, and a pause adds a free spin reminder when the stored next_spin tick
 * count lies far enough ahead. Returning cancels what is queued. The position in the rotation
 * lives in the pushIndex preference, which the tests seed or read directly.
 */
#include "game/foundation/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/android/FakeLocalNotifications.h"
#include "device/android/LocalNotifications.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/TimeSpan.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::FakeLocalNotifications;
using Device::Android::ScheduledNotification;
using Game::NotificationManager;

constexpr std::int64_t kTicksPerSecond = 10'000'000;

class NotificationManagerTest : public testing::Test {
protected:
    // The members are built before this body runs, so the manager already exists but has not
    // woken. The fake clock, the fake service and the texts must all be in place before the first
    // Step, because that frame runs Awake and Start, and Start already calls the service to
    // cancel.
    NotificationManagerTest()
    {
        Engine::Clock::SetSource(clock);
        Device::Android::LocalNotifications::Set(notifications);
        manager.notificiations = {{"Title 0", "Text 0"}, {"Title 1", "Text 1"}, {"Title 2", "Text 2"}};
        engine.Step();                // Awake and Start
        Engine::Time::timeScale = 0;  // the reminders follow the wall clock, never the game's
    }

    // The local time `seconds` from now.
    static Engine::DateTime In(std::int64_t seconds)
    {
        // Reads the clock anew on each call, so an expected time matches exactly only while the
        // fake clock has not been advanced since the reminder was sent.
        return Engine::Clock::NowLocal().AddTicks(seconds * kTicksPerSecond);
    }

    static void ExpectReminder(const ScheduledNotification& sent, const std::string& channel, const std::string& title,
                               const std::string& text, const Engine::DateTime& fireTime)
    {
        EXPECT_EQ(sent.channelId, channel);
        EXPECT_EQ(sent.notification.title, title);
        EXPECT_EQ(sent.notification.text, text);
        EXPECT_EQ(sent.notification.smallIcon, "icon_1");
        EXPECT_EQ(sent.notification.largeIcon, "icon_0");
        EXPECT_EQ(sent.notification.fireTime, fireTime);
    }

    // Order matters here: the engine comes first because the manager at the end is created in it.
    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock =
        std::make_shared<Engine::FakeClock>(Engine::DateTime(2026, 5, 1, 12, 0, 0), Engine::TimeSpan::FromHours(2));
    std::shared_ptr<FakeLocalNotifications> notifications = std::make_shared<FakeLocalNotifications>();
    NotificationManager& manager = engine.CreateObject("NotificationManager").AddComponent<NotificationManager>();
};

TEST_F(NotificationManagerTest, TheStartCancelsAndPublishes)
{
    // The single cancel comes from the frame run in the fixture's constructor; no pause or return
    // has happened yet.
    EXPECT_EQ(notifications->cancelAllCalls, 1);
    EXPECT_EQ(NotificationManager::instance.Get(), &manager);
}

TEST_F(NotificationManagerTest, EachTripRotatesTheTextTwentyThreeHoursAhead)
{
    // Four trips over three texts make the rotation wrap once: trips 0 to 3 use texts 0, 1, 2 and
    // 0.
    for (int trip = 0; trip < 4; ++trip) {
        Engine::SendApplicationPause(true);
        clock->Advance(Engine::TimeSpan::FromMinutes(5));
    }
    ASSERT_EQ(notifications->sent.size(), 4u);
    // The clock has moved four times five minutes by now, so going back 20 minutes gives the
    // moment of the first pause. Trip 3 was paused 15 minutes after that, and its reminder is due
    // 23 hours and 15 minutes after the start.
    const Engine::DateTime start = Engine::Clock::NowLocal() - Engine::TimeSpan::FromMinutes(20);
    for (int trip = 0; trip < 4; ++trip) {
        const int text = trip % 3;
        ExpectReminder(notifications->sent[static_cast<std::size_t>(trip)], "1", "Title " + std::to_string(text),
                       "Text " + std::to_string(text),
                       start + Engine::TimeSpan::FromMinutes(5.0 * trip) + Engine::TimeSpan::FromHours(23));
    }
    // The stored index counts on past the number of texts; the remainder is taken when a text is
    // picked.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("pushIndex"), 4);
    // Without a free spin due, each pause registers one channel, so four trips give four
    // registrations.
    ASSERT_EQ(notifications->registrations.size(), 4u);
    const Device::Android::NotificationChannel& channel = notifications->registrations[0];
    EXPECT_EQ(channel.id, "1");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Game Notifications");
    EXPECT_EQ(static_cast<int>(channel.importance), 3);
    EXPECT_EQ(notifications->refusedSends, 0);
}

TEST_F(NotificationManagerTest, AFreeSpinDueLaterGetsItsOwnReminderOnTheSecondChannel)
{
    // next_spin holds a local tick count as decimal text. Ten minutes are 600 times 10,000,000, or
    // 6,000,000,000 ticks from now.
    Engine::PlayerPrefs::SetString("next_spin", std::to_string(Engine::Clock::LocalTicks() + 600 * kTicksPerSecond));
    Engine::SendApplicationPause(true);
    ASSERT_EQ(notifications->sent.size(), 2u);
    ExpectReminder(notifications->sent[0], "1", "Title 0", "Text 0", In(23 * 3600));
    // The free spin reminder fires at the stored moment itself, with no 23-hour delay, and goes
    // out after the rotating one.
    ExpectReminder(notifications->sent[1], "2", "FREE SPIN", "Claim your free spin to earn coins or rare cards!",
                   In(600));
    EXPECT_EQ(notifications->registrations.back().id, "2");
    EXPECT_EQ(notifications->registrations.back().name, "Default Channel");
}

TEST_F(NotificationManagerTest, ReturningCancelsBothAndTheNextTripSchedulesAgain)
{
    Engine::PlayerPrefs::SetString("next_spin", std::to_string(Engine::Clock::LocalTicks() + 600 * kTicksPerSecond));
    Engine::SendApplicationPause(true);
    ASSERT_EQ(notifications->scheduled.size(), 2u);
    Engine::SendApplicationPause(false);
    EXPECT_TRUE(notifications->scheduled.empty());
    // One cancel from the start and one from the return.
    EXPECT_EQ(notifications->cancelAllCalls, 2);
    Engine::SendApplicationPause(true);
    ASSERT_EQ(notifications->scheduled.size(), 2u);
    // Cancelling does not turn the rotation back: the first trip used text 0, so the second takes
    // text 1.
    EXPECT_EQ(notifications->scheduled[0].notification.title, "Title 1");
}

// Nothing cancels between the pause and the quit, so both reminders stay queued and the index
// moves on twice, from 0 to 2.
TEST_F(NotificationManagerTest, APauseThenAQuitQueuesTwiceWithTheNextText)
{
    Engine::SendApplicationPause(true);
    Engine::SendApplicationQuit();
    ASSERT_EQ(notifications->scheduled.size(), 2u);
    EXPECT_EQ(notifications->scheduled[0].notification.title, "Title 0");
    EXPECT_EQ(notifications->scheduled[1].notification.title, "Title 1");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("pushIndex"), 2);
}

TEST_F(NotificationManagerTest, WithoutTextsOnlyTheRotatingReminderIsSkipped)
{
    manager.notificiations.clear();
    // A nonzero index shows that skipping the reminder leaves the stored position alone, rather
    // than resetting it or moving it on.
    Engine::PlayerPrefs::SetInt("pushIndex", 5);
    Engine::PlayerPrefs::SetString("next_spin", std::to_string(Engine::Clock::LocalTicks() + 90 * kTicksPerSecond));
    Engine::SendApplicationPause(true);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              std::vector<std::string>{"NotificationManager has no reminder texts: the rotating reminder is skipped"});
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("pushIndex"), 5);
    ASSERT_EQ(notifications->sent.size(), 1u);
    ExpectReminder(notifications->sent[0], "2", "FREE SPIN", "Claim your free spin to earn coins or rare cards!",
                   In(90));
}

TEST_F(NotificationManagerTest, AStoredIndexAtEitherEndOfTheIntRangeStillPicksAText)
{
    Engine::PlayerPrefs::SetInt("pushIndex", -4);  // -4 is text 2 of three, counting back from the end
    // The C++ remainder of -4 by 3 is -1, which would lie outside the list; adding 3 gives text 2.
    Engine::SendApplicationPause(true);
    Engine::PlayerPrefs::SetInt("pushIndex", 2147483647);  // 2147483647 mod 3 is 1
    Engine::SendApplicationPause(true);
    ASSERT_EQ(notifications->sent.size(), 2u);
    EXPECT_EQ(notifications->sent[0].notification.title, "Title 2");
    EXPECT_EQ(notifications->sent[1].notification.title, "Title 1");
    // The largest int cannot be raised by one without overflow, so the index starts again at 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("pushIndex"), 0);
}

// A row gives next_spin either as literal text or as an offset from the present. The offset is
// turned into ticks inside the test, because the fake clock exists only once the fixture is built.
struct SpinCase {
    const char* name;
    const char* stored;        // null: absent
    std::int64_t offsetTicks;  // used when `stored` is null and `present` is set
    bool present;
};

class NotificationManagerNoFreeSpin : public NotificationManagerTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(NotificationManagerNoFreeSpin, OnlyTheRotatingReminderGoesOut)
{
    // With neither a literal nor the present flag, the preference stays unset, which is the Absent
    // case.
    const SpinCase& row = GetParam();
    if (row.stored != nullptr) {
        Engine::PlayerPrefs::SetString("next_spin", row.stored);
    } else if (row.present) {
        Engine::PlayerPrefs::SetString("next_spin", std::to_string(Engine::Clock::LocalTicks() + row.offsetTicks));
    }
    Engine::SendApplicationPause(true);
    ASSERT_EQ(notifications->sent.size(), 1u);
    EXPECT_EQ(notifications->sent[0].channelId, "1");
    // A missing or unusable next_spin is passed over silently, unlike an empty list of texts,
    // which is warned about.
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u);
}

// The rows cover times that are past or too near, text that is no number, and numbers outside the
// calendar or outside 64 bits. Half a second ahead, 5,000,000 ticks, is still too near. Taking the
// present ticks from the lowest long would overflow, so that value needs a range check before any
// subtraction. PastTheCalendar is one tick above the last valid DateTime.
INSTANTIATE_TEST_SUITE_P(Cases, NotificationManagerNoFreeSpin,
                         testing::Values(SpinCase{"Absent", nullptr, 0, false},
                                         SpinCase{"Past", nullptr, -kTicksPerSecond, true},
                                         SpinCase{"UnderOneSecond", nullptr, kTicksPerSecond / 2, true},
                                         SpinCase{"Letters", "abc", 0, false}, SpinCase{"Empty", "", 0, false},
                                         SpinCase{"LowestLong", "-9223372036854775808", 0, false},
                                         SpinCase{"HighestLong", "9223372036854775807", 0, false},
                                         SpinCase{"PastTheCalendar", "3155378976000000000", 0, false},
                                         SpinCase{"BeyondLong", "99999999999999999999", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the PastTheCalendar row: one tick less is the last moment of the year 9999
// and must be accepted, which pins the upper bound as inclusive.
TEST_F(NotificationManagerTest, TheLastTickOfTheCalendarIsStillAFreeSpin)
{
    Engine::PlayerPrefs::SetString("next_spin", "3155378975999999999");
    Engine::SendApplicationPause(true);
    ASSERT_EQ(notifications->sent.size(), 2u);
    EXPECT_EQ(notifications->sent[1].notification.title, "FREE SPIN");
    EXPECT_EQ(notifications->sent[1].notification.fireTime.Year(), 9999);
}

}  // namespace
