/*
 * Keeps channels and scheduled notifications in memory and mirrors them into a JSON record. The
 * constructor runs Load, and each public method that changes the lists calls Store, which writes
 * the whole state again, so memory and record move together. The stored structs are a flat form of
 * the public types, and Load and Store convert between the two. A channel has to be registered
 * before a notification can name it, and ids go on from the recorded lastId across runs.
 */
#include "device/android/DesktopLocalNotifications.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/json/JsonUtility.h"

namespace Device::Android {

namespace {

// The record's form: plain records for the engine's JSON mapper, with the fire time as local ticks.
struct StoredChannel {
    // Load and Store fill these structs by position, so a new or moved field has to be changed
    // here, in JsonFields and in both conversions together.
    std::string id, name, description;
    int importance = static_cast<int>(NotificationImportance::Default);

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"id", &StoredChannel::id}, Engine::JsonField{"name", &StoredChannel::name},
                          Engine::JsonField{"description", &StoredChannel::description},
                          Engine::JsonField{"importance", &StoredChannel::importance}};
    }
};

struct StoredNotification {
    int id = 0;
    std::string channelId, title, text, smallIcon, largeIcon;
    // Only the tick count is kept, not the kind of time; Load rebuilds the value as Local.
    std::int64_t fireTimeTicks = 0;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"id", &StoredNotification::id},
                          Engine::JsonField{"channelId", &StoredNotification::channelId},
                          Engine::JsonField{"title", &StoredNotification::title},
                          Engine::JsonField{"text", &StoredNotification::text},
                          Engine::JsonField{"smallIcon", &StoredNotification::smallIcon},
                          Engine::JsonField{"largeIcon", &StoredNotification::largeIcon},
                          Engine::JsonField{"fireTimeTicks", &StoredNotification::fireTimeTicks}};
    }
};

struct Record {
    std::vector<StoredChannel> channels;
    std::vector<StoredNotification> scheduled;
    // Recorded beside the list because the list can't supply it: after a cancel the list is empty,
    // yet numbering continues.
    int lastId = 0;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"channels", &Record::channels},
                          Engine::JsonField{"scheduled", &Record::scheduled},
                          Engine::JsonField{"lastId", &Record::lastId}};
    }
};

// An empty result means there is no storage folder; Load and Store both test for it and then leave
// the disk alone.
std::filesystem::path RecordPath()
{
    const std::string& folder = Engine::Application::persistentDataPath();
    return folder.empty() ? std::filesystem::path()
                          : std::filesystem::path(folder) / DesktopLocalNotifications::kFileName;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications()
{
    Load();
}

void DesktopLocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel)
{
    // Channel ids stay unique: registering a known id overwrites that entry in place, so it keeps
    // its position in the list, and a new id goes to the end.
    const auto same = std::find_if(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& known) { return known.id == channel.id; });
    if (same != channels.end()) {
        *same = channel;
    } else {
        channels.push_back(channel);
    }
    Store();
}

int DesktopLocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId)
{
    const bool known = std::any_of(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& channel) { return channel.id == channelId; });
    // Checked before the id is raised, so a refused notification uses up no id and leaves the
    // record as it was.
    if (!known) {
        Engine::Debug::LogError("Notification not sent: no channel registered with the id '" + channelId + "'");
        return -1;
    }
    // The increment comes first, so ids start at 1 on an empty record; with a recorded lastId of 7
    // the next notification gets 8.
    scheduled.push_back(ScheduledNotification{++lastId, channelId, notification});
    Store();
    return lastId;
}

void DesktopLocalNotifications::CancelAllNotifications()
{
    // Channels and lastId are kept, so sending works again at once and old ids aren't handed out a
    // second time.
    scheduled.clear();
    Store();
}

std::vector<ScheduledNotification> DesktopLocalNotifications::ScheduledNotifications() const
{
    return scheduled;
}

void DesktopLocalNotifications::Load()
{
    const std::filesystem::path path = RecordPath();
    std::error_code error;
    // The error_code overload doesn't throw; a path that can't be examined counts as absent, and
    // the instance starts empty.
    if (path.empty() || !std::filesystem::exists(path, error)) return;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Record record;
    try {
        // The lists are filled only after the whole text has been mapped, so a mapping error
        // leaves them empty and lastId at 0 instead of half loaded. The next Store then replaces
        // the unreadable record.
        record = Engine::JsonUtility::FromJson<Record>(text);
    } catch (const Engine::JsonMappingError&) {
        Engine::Debug::LogWarning(std::string("Recorded notifications unreadable, starting without them: ") +
                                  kFileName);
        return;
    }
    for (const StoredChannel& stored : record.channels) {
        channels.push_back(NotificationChannel{stored.id, stored.name, stored.description,
                                               static_cast<NotificationImportance>(stored.importance)});
    }
    for (const StoredNotification& stored : record.scheduled) {
        // A tick count outside 0 to kMaxTicks drops only this notification; the others still load.
        if (stored.fireTimeTicks < 0 || stored.fireTimeTicks > Engine::DateTime::kMaxTicks) continue;
        const Engine::DateTime fireTime =
            Engine::DateTime::FromTicks(stored.fireTimeTicks, Engine::DateTimeKind::Local);
        scheduled.push_back(ScheduledNotification{
            stored.id, stored.channelId,
            LocalNotification{stored.title, stored.text, stored.smallIcon, stored.largeIcon, fireTime}});
    }
    // A negative recorded value counts as 0, so the next id is at least 1 and can't be mistaken
    // for the -1 that reports a refusal.
    lastId = std::max(0, record.lastId);
}

void DesktopLocalNotifications::Store() const
{
    const std::filesystem::path path = RecordPath();
    if (path.empty()) return;  // no engine, no device storage
    Record record;
    record.lastId = lastId;
    for (const NotificationChannel& channel : channels) {
        record.channels.push_back(
            StoredChannel{channel.id, channel.name, channel.description, static_cast<int>(channel.importance)});
    }
    for (const ScheduledNotification& entry : scheduled) {
        const LocalNotification& shown = entry.notification;
        record.scheduled.push_back(StoredNotification{entry.id, entry.channelId, shown.title, shown.text,
                                                      shown.smallIcon, shown.largeIcon, shown.fireTime.Ticks()});
    }
    // Written beside and renamed over the record, so a failed write never leaves half a file.
    std::filesystem::path written = path;
    written += ".new";
    {
        // The inner block ends the stream's life, which closes the file before it is renamed
        // below.
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << Engine::JsonUtility::ToJson(record);
        // Returning here skips the rename, so the record from the last successful Store stays in
        // place.
        if (!out) {
            Engine::Debug::LogError(std::string("Notifications could not be recorded: ") + kFileName);
            return;
        }
    }
    std::error_code error;
    // Renaming replaces an existing record; the error_code overload turns a failure into a log
    // entry instead of an exception.
    std::filesystem::rename(written, path, error);
    if (error) Engine::Debug::LogError(std::string("Notifications could not be recorded: ") + kFileName);
}

}  // namespace Device::Android
