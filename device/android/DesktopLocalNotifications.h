#pragma once

#include <string>
#include <vector>

#include "device/android/ILocalNotifications.h"

namespace Device::Android {

/// The desktop stand-in of the local-notification service. A desktop has no notification shade, so nothing is
/// shown: the channels and the scheduled notifications are recorded in `kFileName` in the persistent data folder,
/// rewritten whole on every change, where the app and its user can list them. A new instance reads what earlier
/// runs left there, so a start that cancels everything removes the reminders of the run before, as on a device.
/// A notification whose time has come stays listed until cancelled. Without an engine nothing is written; a file
/// that cannot be read or written is logged and the notifications are kept in memory. Main thread.
class DesktopLocalNotifications final : public ILocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";  ///< The record, in the persistent data folder.

    /// Construct with what the record holds.
    DesktopLocalNotifications();

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAllNotifications() override;
    [[nodiscard]] std::vector<ScheduledNotification> ScheduledNotifications() const override;

    /// Return the registered channels, in registration order.
    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return channels; }

private:
    void Load();
    void Store() const;

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    int lastId = 0;
};

}  // namespace Device::Android
