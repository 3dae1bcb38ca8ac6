#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/LogEntry.h"

namespace Engine {

class Object;

/// The engine console: every log line of the game goes through here.
///
/// Any thread may log. Each entry is echoed to stderr as one whole line ("message", "Warning: message",
/// "Error: message" or "Exception: message", followed by " (context: <name>)" when a context object was given)
/// and then handed to every sink, in registration order, on the logging thread.
///
/// Sinks run outside the console's lock, so a sink may log itself: such a nested entry is echoed and reaches the
/// other sinks, but never the sinks already running on that thread, so a logging sink cannot recurse forever.
/// Because any thread may log, a sink must be thread-safe. A sink that throws is reported with one note on stderr
/// and logging goes on.
class Debug {
public:
    /// Receiver of console entries; called on the logging thread, possibly on several threads at once.
    using Sink = std::function<void(const LogEntry&)>;
    /// Registration token of a sink; never 0 and never reused within a run.
    using SinkId = std::uint64_t;

    /// Log information, optionally naming the object it concerns (copied at the call).
    static void Log(std::string_view message, const Object* context = nullptr);
    /// Log a warning, optionally naming the object it concerns.
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    /// Log an error, optionally naming the object it concerns.
    static void LogError(std::string_view message, const Object* context = nullptr);
    /// Log a caught exception; the entry's message is the exception's `what()`.
    static void LogException(const std::exception& error, const Object* context = nullptr);

    /// Register a sink after the existing ones and return its id; an empty function is ignored (id still valid).
    [[nodiscard]] static SinkId AddSink(Sink sink);
    /// Unregister a sink. When this returns, the sink is not running on any other thread and is never called
    /// again (a sink may remove itself; its current call then finishes normally). Unknown ids are ignored.
    static void RemoveSink(SinkId id);

    /// Set whether entries are echoed to stderr (on by default). Sinks receive entries either way.
    static void SetEcho(bool echo);
    /// Return whether entries are echoed to stderr.
    [[nodiscard]] static bool IsEchoing();

    /// Return the console line of an entry as it is written to stderr, without the line break.
    [[nodiscard]] static std::string FormatLine(const LogEntry& entry);

private:
    static void Write(LogType type, std::string_view message, const Object* context);
};

}  // namespace Engine
