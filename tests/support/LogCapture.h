#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/LogEntry.h"
#include "engine/LogType.h"

namespace Engine {

/// Collects every console entry logged, on any thread, while it lives; for asserting the exact logged text.
///
/// It registers a console sink on construction and removes it on destruction. Entries are kept under a mutex,
/// so a worker thread may log while the test reads.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    /// Return a copy of every entry captured so far, in logging order.
    [[nodiscard]] std::vector<LogEntry> Entries() const;
    /// Return the messages of the captured entries of one type, in logging order.
    [[nodiscard]] std::vector<std::string> Messages(LogType type) const;
    /// Return whether an entry of this type has exactly this message.
    [[nodiscard]] bool Contains(LogType type, std::string_view exactText) const;
    /// Return how many entries of this type were captured.
    [[nodiscard]] std::size_t Count(LogType type) const;
    /// Forget every entry captured so far.
    void Clear();
    /// Return every captured entry as its console line, one per line: for failure messages.
    [[nodiscard]] std::string Dump() const;

private:
    struct Store;
    std::shared_ptr<Store> store;  // shared with the sink
    Debug::SinkId sinkId = 0;
};

}  // namespace Engine
