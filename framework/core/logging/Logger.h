#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"
#include "framework/core/logging/LogMessage.h"
#include "framework/core/logging/OutputConfiguration.h"
#include "framework/core/logging/Severity.h"
#include "framework/core/logging/internal/Snapshot.h"

namespace Engine {
class Object;
}

// The filtered logger
// ===================
//
// `Log` (framework/core/Log.h) is the front end; behind it stands one `Logger` with a list of outputs, each made
// from an output configuration (`ILoggerOutputConfig`): the output to write to, the severities it shows, and
// category filters. A message is offered to each output in list order and written by those whose filters let it
// pass; its text is built (formatted, or its builder called) once for each output that passes, never before.
//
// At the start the list holds the built-in configuration (`DefaultOutputConfig`: every severity to the engine
// console). The loaders (`ILoggerOutputConfigLoader`, found in the type registry) add theirs; a configuration that
// disables the built-in output replaces it while it is in the list, and removing the last such configuration
// brings the built-in one back.
//
// Category filters match the call site's categories: "Halvern", "Halvern.Assets", "Halvern.Assets.Cache" and
// "Halvern.Assets.Cache.Load" for a call from Cache::Load in namespace Halvern::Assets (see `CallSite`). The most
// specific filter that matches decides, so a method's filter overrides its type's, and a type's its namespace's.
// Calls without a call site (the static `Log` forms) have no categories, and category filters let them pass.
//
// Threads: any thread may log. The list is an immutable snapshot that the main thread replaces whole when a
// configuration is added or removed, so a message sees either the old list or the new one, and logging waits for
// nothing but the copy of the snapshot's pointer.
//
// The program has one logger, built by `Log` on first use and never destroyed. A test builds its own, with the
// loaders it wants, and installs it with `Log::SetBackend(&logger)` for the test's duration (then null again).

namespace Halvern::FilteredLogger {

class LoggerOutputInitializer;

/// The filtered logger: a list of outputs with severity and category filters. See the block comment above.
class Logger final : public ILogBackend {
public:
    /// The priority of every message that names none.
    static constexpr Priority kDefaultPriority{};
    /// The full type name of the front end; a call site in it has no categories.
    static constexpr std::string_view kLogClassName = "Halvern.Log";
    /// The full type name of the logger; a call site in it has no categories.
    static constexpr std::string_view kLoggerClassName = "Halvern.FilteredLogger.Logger";

    /// Build the logger with the built-in output and every loader registered in the type registry. Never throws:
    /// a loader that cannot be made or fails in `Load` is written to the engine console and skipped. Main thread.
    Logger();
    /// Build the logger with the built-in output and these loaders (null entries are ignored), in this order.
    explicit Logger(std::vector<std::shared_ptr<ILoggerOutputConfigLoader>> loaders);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
    /// Leave the loaders' change events. Uninstall the logger from `Log` first, and stop every thread logging to it.
    ~Logger() override;

    /* WRITING (any thread; never throws) */

    /// Write a text to every output whose filters let it pass.
    void Log(std::string_view message, Priority priority, Severity severity, const Engine::Object* context = nullptr,
             const char* callSite = nullptr) const;
    /// Write the builder's text to every output whose filters let it pass; the builder runs once for each of them.
    void Log(const MessageBuilder& messageBuilder, Priority priority, Severity severity,
             const Engine::Object* context = nullptr, const char* callSite = nullptr) const;
    /// Write a message (a text, a builder, or a format and its unformatted arguments) to every output whose filters
    /// let it pass; it is formatted once for each of them. `callSite` is a `__PRETTY_FUNCTION__` text, or null.
    void LogFormat(const LogMessage& message, Priority priority, Severity severity,
                   const Engine::Object* context = nullptr, const char* callSite = nullptr) const;
    /// `LogFormat`, as `Log` calls it.
    void Write(Severity severity, Priority priority, const Engine::Object* context, const char* callSite,
               const LogMessage& message) override;

    /* CONFIGURATIONS (main thread) */

    /// Add an output configuration: its output (shared with an earlier configuration of the same output type, else
    /// made by the type's factory) at the end of the list, its categories sorted most specific first. One that
    /// disables the built-in output removes the built-in one. A configuration already in the list logs "You are
    /// trying to load already loaded config." and changes nothing; one whose output type is missing or cannot be
    /// made is written to the engine console and skipped. Null does nothing.
    void AddConfig(const std::shared_ptr<ILoggerOutputConfig>& config);
    /// Remove an output configuration (by identity); the built-in output comes back when the last configuration
    /// that disabled it is gone. One not in the list changes nothing.
    void RemoveConfig(const std::shared_ptr<ILoggerOutputConfig>& config);
    /// `RemoveConfig(oldConfig)` then `AddConfig(newConfig)` (either may be null), published as one change, so
    /// that a thread logging meanwhile never sees the built-in output come and go. Re-reads a configuration that
    /// changed in place when both are the same object.
    void ReplaceConfig(const std::shared_ptr<ILoggerOutputConfig>& oldConfig,
                       const std::shared_ptr<ILoggerOutputConfig>& newConfig);

    /* QUERIES (any thread) */

    /// Return whether the default output configuration would show a message of this severity and priority 0 that
    /// has no categories.
    [[nodiscard]] bool CanDisplayLog(Severity severity) const;
    /// Return whether the default output configuration would show a message of this priority and severity that
    /// has no categories.
    [[nodiscard]] bool CanDisplayLog(Priority priority, Severity severity) const;
    /// Return whether `outputConfiguration` would show a message of this severity and priority 0 that has no
    /// categories; true for null.
    [[nodiscard]] bool CanDisplayLog(const OutputConfiguration* outputConfiguration, Severity severity) const;
    /// Return whether `outputConfiguration` would show a message of this priority and severity that has no
    /// categories; true for null.
    [[nodiscard]] bool CanDisplayLog(const OutputConfiguration* outputConfiguration, Priority priority,
                                     Severity severity) const;
    /// Return the configuration the short `CanDisplayLog` forms test: the first one that disables the built-in
    /// output, else the built-in one; null until the first add or remove.
    [[nodiscard]] std::shared_ptr<const OutputConfiguration> DefaultOutputConfiguration() const;
    /// Return the active output configurations, in the order messages are offered to them.
    [[nodiscard]] std::vector<std::shared_ptr<const OutputConfiguration>> OutputConfigurations() const;
    /// Return the built-in output configuration (in the list or not).
    [[nodiscard]] const std::shared_ptr<const OutputConfiguration>& BuiltInOutputConfiguration() const
    {
        return builtInOutputConfiguration;
    }
    /// Return whether categories are derived from the call site (on when no loader was found, else when a loader
    /// with a configuration asks for it).
    [[nodiscard]] bool AutogenerateCategories() const { return autogenerateCategories.load(); }
    /// Set whether categories are derived from the call site; off lets every call pass the category filters.
    void SetAutogenerateCategories(bool value) { autogenerateCategories.store(value); }
    /// Return the initializer that holds the loaders.
    [[nodiscard]] const LoggerOutputInitializer& Initializer() const { return *initializer; }

private:
    struct State;
    class CallCategories;
    /// A message of the logger itself, to be written once the list change that produced it is done.
    using PendingWarnings = std::vector<MessageBuilder>;

    void Start(std::vector<std::shared_ptr<ILoggerOutputConfigLoader>> loaders);
    void Dispatch(const State& list, Severity severity, Priority priority, const Engine::Object* context,
                  const char* callSite, const LogMessage& message) const noexcept;
    bool Passes(const OutputConfiguration& outputConfiguration, Priority priority, Severity severity,
                CallCategories* categories) const;
    std::shared_ptr<const OutputConfiguration> Process(const State& list,
                                                       const std::shared_ptr<ILoggerOutputConfig>& config,
                                                       PendingWarnings& warnings) const;
    bool AddTo(State& list, const std::shared_ptr<ILoggerOutputConfig>& config, PendingWarnings& warnings) const;
    bool RemoveFrom(State& list, const std::shared_ptr<ILoggerOutputConfig>& config) const;
    void UpdateDefault(State& list) const;
    void Change(const std::shared_ptr<ILoggerOutputConfig>& removed, const std::shared_ptr<ILoggerOutputConfig>& added);

    std::shared_ptr<const OutputConfiguration> builtInOutputConfiguration;
    internal::Snapshot<State> state;  // replaced whole under `changing`, read by every logging thread
    std::mutex changing;              // serialises writers only
    std::atomic<bool> autogenerateCategories{false};
    std::unique_ptr<LoggerOutputInitializer> initializer;  // last: leaves the loaders' events first
};

}  // namespace Halvern::FilteredLogger
