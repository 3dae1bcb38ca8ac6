#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "device/android/ILocalNotifications.h"

namespace Device::Android {

/// A recording local-notification service for tests: every channel registration and every send is kept in order;
/// a send on a channel never registered is refused (-1) and kept out of `sent`, as the platform refuses it. Hand
/// it over with `LocalNotifications::Set`. Main thread.
class FakeLocalNotifications final : public ILocalNotifications {
public:
    std::vector<NotificationChannel> registrations;  ///< Every `RegisterNotificationChannel` call, in order.
    std::vector<ScheduledNotification> sent;         ///< Every accepted send, in order, cancelled ones included.
    std::vector<ScheduledNotification> scheduled;    ///< The accepted sends since the last cancel.
    int cancelAllCalls = 0;                          ///< `CancelAllNotifications` calls so far.
    int refusedSends = 0;                            ///< Sends on a channel never registered.

    void RegisterNotificationChannel(const NotificationChannel& channel) override { registrations.push_back(channel); }
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override
    {
        const bool known = std::any_of(registrations.begin(), registrations.end(),
                                       [&](const NotificationChannel& channel) { return channel.id == channelId; });
        if (!known) {
            ++refusedSends;
            return -1;
        }
        sent.push_back(ScheduledNotification{static_cast<int>(sent.size()) + 1, channelId, notification});
        scheduled.push_back(sent.back());
        return sent.back().id;
    }
    void CancelAllNotifications() override
    {
        ++cancelAllCalls;
        scheduled.clear();
    }
    [[nodiscard]] std::vector<ScheduledNotification> ScheduledNotifications() const override { return scheduled; }
};

}  // namespace Device::Android
