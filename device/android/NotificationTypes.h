#pragma once

#include <string>

#include "engine/runtime/DateTime.h"

namespace Device::Android {

/// How strongly a channel's notifications interrupt, with the platform's values.
enum class NotificationImportance {
    None = 0,     ///< Never shown.
    Low = 2,      ///< Shown without sound.
    Default = 3,  ///< Shown with sound: the platform's default.
    High = 4,     ///< Shown with sound, peeking onto the screen.
};

/// A notification channel: the user-facing group a notification is posted on. Registered before sending on it.
struct NotificationChannel {
    std::string id;                                                       ///< Identifier the sends name.
    std::string name;                                                     ///< Shown in the system settings.
    std::string description;                                              ///< Shown under the name.
    NotificationImportance importance = NotificationImportance::Default;  ///< Interruption level.
};

/// One local notification to post: the fields the game sets; the platform decides every other one.
struct LocalNotification {
    std::string title;          ///< First line.
    std::string text;           ///< Body text.
    std::string smallIcon;      ///< Resource name of the status-bar icon.
    std::string largeIcon;      ///< Resource name of the picture beside the text.
    Engine::DateTime fireTime;  ///< When it appears: the device's local date and time.
};

/// A notification sent and waiting on the device: its identifier, channel and content.
struct ScheduledNotification {
    int id = 0;                      ///< Identifier `SendNotification` returned.
    std::string channelId;           ///< Channel it was posted on.
    LocalNotification notification;  ///< Its content and fire time.
};

}  // namespace Device::Android
