/*
 * Schedules local reminders when the app is left and withdraws them when it is used again. Pause
 * and quit lead to `HandleAppStop`, start and resume to `HandleAppStart`, which cancels all
 * notifications. `HandleAppStop` picks the next text of a rotation whose index is kept in
 * `PlayerPrefs`, adds a free-spin reminder if its stored time is still ahead, and hands both to
 * `QueueNotification`.
 */
#include "game/foundation/notifications/NotificationManager.h"

#include <limits>
#include <optional>

#include "device/android/LocalNotifications.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/NumberText.h"

namespace Game {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The free spin's time in local ticks, or none when the stored text is no time of the calendar (absent: "-1").
std::optional<std::int64_t> NextSpinTicks()
{
    // The default "-1" parses but fails the range test, so an absent key ends up as none, just
    // like unreadable text.
    const std::optional<std::int64_t> ticks =
        Engine::NumberText::TryParseInt64(Engine::PlayerPrefs::GetString(NotificationManager::kNextSpinKey, "-1"));
    if (!ticks || *ticks < 0 || *ticks > Engine::DateTime::kMaxTicks) return std::nullopt;
    return ticks;
}

}  // namespace

void NotificationManager::Awake()
{
    instance = this;
}

void NotificationManager::Start()
{
    HandleAppStart();
}

void NotificationManager::OnApplicationPause(bool paused)
{
    if (paused) {
        HandleAppStop();
    } else {
        HandleAppStart();
    }
}

void NotificationManager::OnApplicationQuit()
{
    HandleAppStop();
}

void NotificationManager::HandleAppStart()
{
    Device::Android::LocalNotifications::Get()->CancelAllNotifications();
}

void NotificationManager::HandleAppStop()
{
    if (notificiations.empty()) {
        Engine::Debug::LogWarning("NotificationManager has no reminder texts: the rotating reminder is skipped", this);
    } else {
        const std::int32_t index = Engine::PlayerPrefs::GetInt(kPushIndexKey, 0);
        // A stored index past the int range wraps to the start of the rotation; a negative one still picks a text.
        Engine::PlayerPrefs::SetInt(kPushIndexKey, index < std::numeric_limits<std::int32_t>::max() ? index + 1 : 0);
        const auto count = static_cast<std::int64_t>(notificiations.size());
        // With 3 texts, index 4 gives 1, and index -1 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2.
        // The signed `count` matters: an unsigned one would turn a negative index into a huge
        // number.
        const NotificationText& next = notificiations[static_cast<std::size_t>(((index % count) + count) % count)];
        QueueNotification(kReminderDelaySeconds, next.title, next.text, kReminderChannel);
    }
    if (const std::optional<std::int64_t> spin = NextSpinTicks()) {
        // Both counts lie within the calendar, so the difference fits in 64 bits.
        const std::int64_t seconds = (*spin - Engine::Clock::LocalTicks()) / kTicksPerSecond;
        // The division truncates, so a spin less than a second away counts as 0 and gets no
        // reminder, like one already past.
        if (seconds > 0) QueueNotification(seconds, kFreeSpinTitle, kFreeSpinText, kFreeSpinChannel);
    }
}

void NotificationManager::QueueNotification(std::int64_t delaySeconds, const std::string& title, const std::string& msg,
                                            const std::string& id)
{
    const Engine::DateTime now = Engine::Clock::NowLocal();
    // Comparing in seconds, by division, keeps the multiplication below from overflowing on a huge
    // delay.
    if (delaySeconds > (Engine::DateTime::kMaxTicks - now.Ticks()) / kTicksPerSecond ||
        delaySeconds < -(now.Ticks() / kTicksPerSecond)) {
        Engine::Debug::LogWarning("Notification not queued: its fire time lies outside the calendar: " + title, this);
        return;
    }
    const auto service = Device::Android::LocalNotifications::Get();
    // The channel is registered before sending, since newer Android versions do not show a
    // notification whose channel is missing.
    service->RegisterNotificationChannel(Device::Android::NotificationChannel{
        id, kChannelName, kChannelDescription, Device::Android::NotificationImportance::Default});
    const Engine::DateTime fireTime = now.AddTicks(delaySeconds * kTicksPerSecond);
    service->SendNotification(Device::Android::LocalNotification{title, msg, kSmallIcon, kLargeIcon, fireTime}, id);
}

}  // namespace Game
