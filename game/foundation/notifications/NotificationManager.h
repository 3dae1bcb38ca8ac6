#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"

namespace Game {

// Local notifications
// ===================
//
// A scene object that brings the player back: whenever the application goes to the background or quits it
// schedules a reminder 23 hours later with the next text of a rotating list, and, when a free fortune-wheel spin
// is due later, a "FREE SPIN" reminder at that moment. Whenever the application starts or returns to the
// foreground it cancels every scheduled notification, so reminders only fire while the game is not played. A pause
// followed by a quit schedules twice, the second rotating reminder with the next text.
//
// The rotation index is the preference "pushIndex" (how many rotating reminders were queued). The time of the next
// free spin is the preference "next_spin", a decimal count of 100-nanosecond ticks of the local clock since
// 0001-01-01, written by the fortune wheel and only read here; a missing, malformed or out-of-range text counts as
// a time in the past. Fire times are local wall-clock times (`Engine::Clock`), unaffected by the game's time scale.
// Notifications go through the device's local-notification service. Main thread.

/// Schedules the come-back reminders when the application leaves and cancels them when it returns.
class NotificationManager final : public Engine::Behaviour {
public:
    /// One rotating reminder's texts.
    struct NotificationText {
        std::string title;  ///< First line.
        std::string text;   ///< Body.
    };

    static constexpr const char* kPushIndexKey = "pushIndex";         ///< Preference: rotating reminders queued.
    static constexpr const char* kNextSpinKey = "next_spin";          ///< Preference: local ticks of the free spin.
    static constexpr std::int64_t kReminderDelaySeconds = 23 * 3600;  ///< From leaving to the rotating reminder.
    static constexpr const char* kReminderChannel = "1";              ///< Channel of the rotating reminder.
    static constexpr const char* kFreeSpinChannel = "2";              ///< Channel of the free-spin reminder.
    static constexpr const char* kChannelName = "Default Channel";    ///< Name of both channels.
    static constexpr const char* kChannelDescription = "Game Notifications";  ///< Description of both channels.
    static constexpr const char* kFreeSpinTitle = "FREE SPIN";                ///< Title of the free-spin reminder.
    static constexpr const char* kFreeSpinText = "Claim your free spin to earn coins or rare cards!";  ///< Its body.
    static constexpr const char* kSmallIcon = "icon_1";  ///< Resource name of the status-bar icon.
    static constexpr const char* kLargeIcon = "icon_0";  ///< Resource name of the picture beside the text.

    /// The manager while its object lives.
    static inline Engine::InstanceSlot<NotificationManager> instance;

    /// The rotating reminders, set by the scene builder (the field is spelled so). Empty: no rotating reminder.
    std::vector<NotificationText> notificiations;

    /// Cancel every scheduled notification.
    void HandleAppStart();
    /// Queue the rotating reminder (23 hours ahead, the next text) and, when a free spin is due later, the free-spin
    /// reminder at that moment. With no texts the rotating reminder is skipped with a warning and "pushIndex" kept.
    void HandleAppStop();
    /// Register the channel `id` ("Default Channel", "Game Notifications", the default importance) and schedule a
    /// notification with `title` and `msg` on it, `delaySeconds` after the present local time. A fire time outside
    /// the calendar (year 1 to 9999) queues nothing and logs a warning.
    void QueueNotification(std::int64_t delaySeconds, const std::string& title, const std::string& msg,
                           const std::string& id);

protected:
    /// Publish the instance.
    void Awake() override;
    /// The application has started: cancel what an earlier run left.
    void Start() override;
    /// Leaving queues the reminders; returning cancels them.
    void OnApplicationPause(bool paused) override;
    /// Quitting queues the reminders.
    void OnApplicationQuit() override;
};

}  // namespace Game
