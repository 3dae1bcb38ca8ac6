#pragma once

#include <string>
#include <vector>

#include "device/android/NotificationTypes.h"

namespace Device::Android {

/// The platform's local-notification service: channels, notifications scheduled for a fire time, and cancelling
/// them all. Scheduled notifications outlive the application's run, as on a device. Reached through
/// `LocalNotifications::Get`. Main thread.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    /// Register a channel, or update the channel with the same id.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    /// Schedule `notification` on the channel `channelId` and return its identifier (from 1 up); -1, with an error
    /// logged, when no channel of that id is registered.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    /// Remove every scheduled notification (channels stay).
    virtual void CancelAllNotifications() = 0;
    /// Return every notification sent and not cancelled, in send order.
    [[nodiscard]] virtual std::vector<ScheduledNotification> ScheduledNotifications() const = 0;
};

}  // namespace Device::Android
