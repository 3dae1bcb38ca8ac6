#pragma once

namespace Halvern::FilteredLogger::internal {

/// Marks the calling thread as building a logger for the life of the scope. While the mark is set, `Log` writes to
/// the engine console and `Log::IsCreated()` is false on that thread: the code that builds a logger (the loaders,
/// the configuration they read, the type registry) logs too, and must neither reach a logger that is not ready nor
/// start building the process logger a second time. Scopes nest.
class LoggerConstruction {
public:
    LoggerConstruction();
    LoggerConstruction(const LoggerConstruction&) = delete;
    LoggerConstruction& operator=(const LoggerConstruction&) = delete;
    ~LoggerConstruction();

    /// Return whether a logger is being built on the calling thread.
    [[nodiscard]] static bool IsActiveOnThisThread();
};

}  // namespace Halvern::FilteredLogger::internal
