#include "device/android/DesktopLocalNotifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/android/FakeLocalNotifications.h"
#include "device/android/LocalNotifications.h"
#include "engine/Application.h"
#include "engine/LogType.h"
#include "engine/runtime/DateTime.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopLocalNotifications;
using Device::Android::LocalNotification;
using Device::Android::NotificationChannel;
using Device::Android::NotificationImportance;

const Engine::DateTime kFireTime(2026, 3, 4, 5, 6, 7, Engine::DateTimeKind::Local);

// Worked out per call, because the data folder depends on the engine that is running.
std::filesystem::path RecordPath()
{
    return std::filesystem::path(Engine::Application::persistentDataPath()) / DesktopLocalNotifications::kFileName;
}

// The fields are positional: title, text, small icon, large icon, fire time.
LocalNotification Reminder(const std::string& title)
{
    return LocalNotification{title, "Come back", "icon_1", "icon_0", kFireTime};
}

TEST(DesktopLocalNotifications, SendsOnlyOnARegisteredChannelAndRecordsWhatIsScheduled)
{
    Engine::TestEngine engine;
    DesktopLocalNotifications notifications;
    // A refused notification returns -1 and uses up no identifier: the first accepted one below
    // still gets 1.
    EXPECT_EQ(notifications.SendNotification(Reminder("early"), "1"), -1);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"Notification not sent: no channel registered with the id '1'"});

    notifications.RegisterNotificationChannel({"1", "Old name", "Old", NotificationImportance::Low});
    // Names no importance, so the channel takes the default, written as 3 in the record below. The
    // Low of the first registration does not survive the update.
    notifications.RegisterNotificationChannel({"1", "Default Channel", "Game Notifications"});
    EXPECT_EQ(notifications.SendNotification(Reminder("first"), "1"), 1);
    EXPECT_EQ(notifications.SendNotification(Reminder("second"), "1"), 2);

    ASSERT_EQ(notifications.Channels().size(), 1u);  // the same id updates the channel
    EXPECT_EQ(notifications.Channels()[0].name, "Default Channel");
    const auto scheduled = notifications.ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[1].id, 2);
    EXPECT_EQ(scheduled[1].channelId, "1");
    EXPECT_EQ(scheduled[1].notification.title, "second");
    EXPECT_EQ(scheduled[1].notification.fireTime, kFireTime);
    // Compares the whole text, so field names, their order and the number forms are all fixed by
    // this test. lastId is stored beside the list because the list alone could not tell the next
    // identifier once it is emptied.
    EXPECT_EQ(Engine::Slurp(RecordPath()),
              "{\"channels\":[{\"id\":\"1\",\"name\":\"Default Channel\",\"description\":\"Game Notifications\","
              "\"importance\":3}],\"scheduled\":[{\"id\":1,\"channelId\":\"1\",\"title\":\"first\",\"text\":\"Come "
              "back\",\"smallIcon\":\"icon_1\",\"largeIcon\":\"icon_0\",\"fireTimeTicks\":" +
                  std::to_string(kFireTime.Ticks()) +
                  "},{\"id\":2,\"channelId\":\"1\",\"title\":\"second\",\"text\":\"Come back\",\"smallIcon\":"
                  "\"icon_1\",\"largeIcon\":\"icon_0\",\"fireTimeTicks\":" +
                  std::to_string(kFireTime.Ticks()) + "}],\"lastId\":2}");

    // Clears the schedule but keeps the channel and the counter, so the next send works at once
    // and returns 3.
    notifications.CancelAllNotifications();
    EXPECT_TRUE(notifications.ScheduledNotifications().empty());
    EXPECT_EQ(notifications.Channels().size(), 1u);
    EXPECT_EQ(notifications.SendNotification(Reminder("third"), "1"), 3);  // identifiers are never reused
}

TEST(DesktopLocalNotifications, ANextRunFindsWhatTheRunBeforeScheduled)
{
    // Outlives both engines, which share it as their data folder; that is what makes the second
    // one a relaunch.
    Engine::TempDir data;
    Engine::TestEngineOptions relaunch;
    relaunch.dataFolder = data.Path();
    {
        Engine::TestEngine first(relaunch);
        DesktopLocalNotifications notifications;
        notifications.RegisterNotificationChannel({"2", "Default Channel", "Game Notifications"});
        notifications.SendNotification(Reminder("FREE SPIN"), "2");
    }
    Engine::TestEngine second(relaunch);
    DesktopLocalNotifications notifications;
    const auto scheduled = notifications.ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.title, "FREE SPIN");
    EXPECT_EQ(scheduled[0].notification.fireTime, kFireTime);
    // The record holds ticks without a kind, so reading has to mark the time as local again.
    EXPECT_EQ(scheduled[0].notification.fireTime.Kind(), Engine::DateTimeKind::Local);
    // Getting 2 proves two things: the channel was read back, or the result would be -1, and the
    // counter went on from the stored 1.
    EXPECT_EQ(notifications.SendNotification(Reminder("again"), "2"), 2);  // the channel is known too
    notifications.CancelAllNotifications();
    // A fresh object reads the file anew, so the cancel must have reached the disk and not just
    // the memory.
    EXPECT_TRUE(DesktopLocalNotifications().ScheduledNotifications().empty());
}

TEST(DesktopLocalNotifications, AnUnreadableRecordIsReportedAndNotTaken)
{
    Engine::TestEngine engine;
    // Cut off inside the array, and in place before the object is made, so that the object meets
    // it when it reads its record.
    Engine::Put(RecordPath(), "{\"scheduled\":[");
    DesktopLocalNotifications notifications;
    EXPECT_TRUE(notifications.ScheduledNotifications().empty());
    EXPECT_TRUE(notifications.Channels().empty());
    // One warning, although both lists were asked for. It gives the file's name without its
    // folder.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              std::vector<std::string>{"Recorded notifications unreadable, starting without them: notifications.json"});
}

TEST(LocalNotifications, GivesTheDesktopStandInUntilATestSetsOneAndForgetsItWhenTheEngineEnds)
{
    auto fake = std::make_shared<Device::Android::FakeLocalNotifications>();
    {
        Engine::TestEngine engine;
        const auto desktop = Device::Android::LocalNotifications::Get();
        EXPECT_NE(std::dynamic_pointer_cast<DesktopLocalNotifications>(desktop), nullptr);
        EXPECT_EQ(Device::Android::LocalNotifications::Get(), desktop);
        Device::Android::LocalNotifications::Set(fake);
        EXPECT_EQ(Device::Android::LocalNotifications::Get(), fake);
    }
    Engine::TestEngine next;
    EXPECT_NE(Device::Android::LocalNotifications::Get(), fake);
    // The test holds the one remaining reference: ending the engine released the installed fake.
    EXPECT_EQ(fake.use_count(), 1);
}

}  // namespace
