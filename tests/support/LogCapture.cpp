/*
 * Gathers log entries through a console sink into a store that the sink and the capture own
 * together. Each query locks the store for its own length only, so two queries in a row may see
 * different entries while other threads log.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <mutex>

namespace Engine {

struct LogCapture::Store {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : store(std::make_shared<Store>())
{
    // The sink holds the shared pointer and not `this`, so an entry still being delivered during
    // destruction has a live store to land in.
    sinkId = Debug::AddSink([store = store](const LogEntry& entry) {
        const std::lock_guard lock(store->mutex);
        store->entries.push_back(entry);
    });
}

LogCapture::~LogCapture()
{
    Debug::RemoveSink(sinkId);
}

std::vector<LogEntry> LogCapture::Entries() const
{
    const std::lock_guard lock(store->mutex);
    // The copy is made before the lock is released.
    return store->entries;
}

std::vector<std::string> LogCapture::Messages(LogType type) const
{
    std::vector<std::string> messages;
    const std::lock_guard lock(store->mutex);
    for (const LogEntry& entry : store->entries) {
        if (entry.type == type) messages.push_back(entry.message);
    }
    return messages;
}

bool LogCapture::Contains(LogType type, std::string_view exactText) const
{
    const std::lock_guard lock(store->mutex);
    return std::any_of(store->entries.begin(), store->entries.end(),
                       [&](const LogEntry& entry) { return entry.type == type && entry.message == exactText; });
}

std::size_t LogCapture::Count(LogType type) const
{
    const std::lock_guard lock(store->mutex);
    return static_cast<std::size_t>(std::count_if(store->entries.begin(), store->entries.end(),
                                                  [type](const LogEntry& entry) { return entry.type == type; }));
}

void LogCapture::Clear()
{
    const std::lock_guard lock(store->mutex);
    store->entries.clear();
}

std::string LogCapture::Dump() const
{
    std::string text;
    const std::lock_guard lock(store->mutex);
    for (const LogEntry& entry : store->entries) {
        // Formatting runs under the lock, so it must not log: the sink would lock the same mutex
        // again on this thread.
        text += Debug::FormatLine(entry);
        text += '\n';
    }
    return text;
}

}  // namespace Engine
