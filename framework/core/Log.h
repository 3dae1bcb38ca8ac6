#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/logging/LogMessage.h"
#include "framework/core/logging/Severity.h"
#include "framework/core/utility/FormatArg.h"

namespace Engine {
class Object;
}

namespace Halvern {

namespace FilteredLogger {
class ILoggerOutputConfig;
struct OutputConfiguration;
}  // namespace FilteredLogger

namespace internal {

/// Send one call to the current backend (creating the logger on first use). Never throws.
void WriteLog(FilteredLogger::Severity severity, Priority priority, const Engine::Object* context, const char* callSite,
              const LogMessage& message) noexcept;

template <class M>
void WriteMessage(FilteredLogger::Severity severity, Priority priority, const Engine::Object* context,
                  const char* callSite, const M& message)
{
    if constexpr (std::is_convertible_v<const M&, std::string_view>) {
        WriteLog(severity, priority, context, callSite, LogMessage::OfText(std::string_view(message)));
    } else {
        static_assert(std::is_invocable_r_v<std::string, const M&>, "log a text or a function returning one");
        const MessageBuilder builder = [&message] { return std::string(message()); };
        WriteLog(severity, priority, context, callSite, LogMessage::OfBuilder(builder));
    }
}

template <class... A>
void WriteFormat(FilteredLogger::Severity severity, Priority priority, const Engine::Object* context,
                 const char* callSite, std::string_view format, const A&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
    WriteLog(severity, priority, context, callSite,
             LogMessage::OfFormat(format, std::span<const FormatArg>(list, sizeof...(A))));
}

}  // namespace internal

/// Log calls that know their call site (namespace, type and method), for category filters. Made by
/// `HALVERN_LOG`; the members mirror `Log`'s static family.
class LogSite {
public:
    explicit constexpr LogSite(const char* callSite) : site(callSite) {}

    template <class M>
    void Info(const M& message, Priority priority = {}, const Engine::Object* context = nullptr) const
    {
        internal::WriteMessage(FilteredLogger::Severity::Info, priority, context, site, message);
    }
    template <class M>
    void Info(const M& message, const Engine::Object* context) const
    {
        Info(message, Priority{}, context);
    }
    template <class M>
    void Warning(const M& message, Priority priority = {}, const Engine::Object* context = nullptr) const
    {
        internal::WriteMessage(FilteredLogger::Severity::Warning, priority, context, site, message);
    }
    template <class M>
    void Warning(const M& message, const Engine::Object* context) const
    {
        Warning(message, Priority{}, context);
    }
    template <class M>
    void Error(const M& message, Priority priority = {}, const Engine::Object* context = nullptr) const
    {
        internal::WriteMessage(FilteredLogger::Severity::Error, priority, context, site, message);
    }
    template <class M>
    void Error(const M& message, const Engine::Object* context) const
    {
        Error(message, Priority{}, context);
    }

    template <class... A>
    void InfoFormat(std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Info, {}, nullptr, site, format, args...);
    }
    template <class... A>
    void InfoFormat(Priority priority, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Info, priority, nullptr, site, format, args...);
    }
    template <class... A>
    void InfoFormat(const Engine::Object* context, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Info, {}, context, site, format, args...);
    }
    template <class... A>
    void InfoFormat(Priority priority, const Engine::Object* context, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Info, priority, context, site, format, args...);
    }
    template <class... A>
    void WarningFormat(std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Warning, {}, nullptr, site, format, args...);
    }
    template <class... A>
    void WarningFormat(Priority priority, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Warning, priority, nullptr, site, format, args...);
    }
    template <class... A>
    void WarningFormat(const Engine::Object* context, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Warning, {}, context, site, format, args...);
    }
    template <class... A>
    void WarningFormat(Priority priority, const Engine::Object* context, std::string_view format,
                       const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Warning, priority, context, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Error, {}, nullptr, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(Priority priority, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Error, priority, nullptr, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(const Engine::Object* context, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Error, {}, context, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(Priority priority, const Engine::Object* context, std::string_view format, const A&... args) const
    {
        internal::WriteFormat(FilteredLogger::Severity::Error, priority, context, site, format, args...);
    }

private:
    const char* site;
};

/// The framework's logging front end.
///
/// `Info`, `Warning` and `Error` take a text or a function that builds it (called only for an output that shows
/// the line), with an optional `Priority` and context object; the `...Format` forms take a composite format
/// ("{0}", "{1,5}", "{2:F2}") and its arguments, formatted only for an output that shows the line. Nothing here
/// throws: a bad format string logs the format text with a note of the error. Any thread.
///
/// Category filters need the call site: framework code logs through `HALVERN_LOG.Info(...)`, which carries the
/// caller's namespace, type and method. These static forms carry no call site, so category filters let them pass.
///
/// Behind the front end stands the filtered logger (framework/core/logging/Logger.h). The program's logger is
/// built on the first call made once halvern_core's types are registered (its loaders are found in the registry;
/// calls before that go straight to the engine console, as the built-in output would write them). Other threads
/// wait while it is built; calls made on the building thread meanwhile (by the loaders, the configuration code,
/// the registry) go to the engine console. It is never destroyed. A test runs a logger of its own with
/// `SetBackend`.
class Log {
public:
    /// Return false only on the thread that is building the logger, while it does (its configuration code then
    /// writes to the engine console directly).
    [[nodiscard]] static bool IsCreated();
    /// Install the backend that receives every call from now on, in place of the program's logger: a test's own
    /// `FilteredLogger::Logger` (which then also receives the configuration calls below) or a capturing backend
    /// (the configuration calls then do nothing). Null goes back to the program's logger. The backend must outlive its
    /// installation, and every call that may still be running in it. Main thread.
    static void SetBackend(ILogBackend* backend);

    /// Return whether the logger derives categories from the call site (false while there is no logger).
    [[nodiscard]] static bool AutogenerateCategories();
    /// Set whether the logger derives categories from the call site (nothing while there is no logger).
    static void SetAutogenerateCategories(bool value);
    /// Add an output configuration to the logger (`Logger::AddConfig`). Main thread.
    static void AddConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config);
    /// Remove an output configuration from the logger (`Logger::RemoveConfig`). Main thread.
    static void RemoveConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config);
    /// Return whether the logger's default output configuration would show a message of this severity, priority
    /// 0 and no categories (true while there is no logger: the engine console shows everything).
    [[nodiscard]] static bool CanDisplayLog(FilteredLogger::Severity severity);
    /// Return whether the default output configuration would show a message of this priority and severity.
    [[nodiscard]] static bool CanDisplayLog(Priority priority, FilteredLogger::Severity severity);
    /// Return whether this output configuration (null: any) would show a message of this severity, priority 0.
    [[nodiscard]] static bool CanDisplayLog(const FilteredLogger::OutputConfiguration* outputConfiguration,
                                            FilteredLogger::Severity severity);
    /// Return whether this output configuration (null: any) would show a message of this priority and severity.
    [[nodiscard]] static bool CanDisplayLog(const FilteredLogger::OutputConfiguration* outputConfiguration,
                                            Priority priority, FilteredLogger::Severity severity);

    template <class M>
    static void Info(const M& message, Priority priority = {}, const Engine::Object* context = nullptr)
    {
        LogSite(nullptr).Info(message, priority, context);
    }
    template <class M>
    static void Info(const M& message, const Engine::Object* context)
    {
        LogSite(nullptr).Info(message, context);
    }
    template <class M>
    static void Warning(const M& message, Priority priority = {}, const Engine::Object* context = nullptr)
    {
        LogSite(nullptr).Warning(message, priority, context);
    }
    template <class M>
    static void Warning(const M& message, const Engine::Object* context)
    {
        LogSite(nullptr).Warning(message, context);
    }
    template <class M>
    static void Error(const M& message, Priority priority = {}, const Engine::Object* context = nullptr)
    {
        LogSite(nullptr).Error(message, priority, context);
    }
    template <class M>
    static void Error(const M& message, const Engine::Object* context)
    {
        LogSite(nullptr).Error(message, context);
    }
    template <class First, class... A>
    static void InfoFormat(const First& first, const A&... rest)
    {
        LogSite(nullptr).InfoFormat(first, rest...);
    }
    template <class First, class... A>
    static void WarningFormat(const First& first, const A&... rest)
    {
        LogSite(nullptr).WarningFormat(first, rest...);
    }
    template <class First, class... A>
    static void ErrorFormat(const First& first, const A&... rest)
    {
        LogSite(nullptr).ErrorFormat(first, rest...);
    }
};

}  // namespace Halvern

/// Log with the caller's call site: `HALVERN_LOG.Warning("...")`, `HALVERN_LOG.ErrorFormat("{0}", x)`.
#define HALVERN_LOG ::Halvern::LogSite(__PRETTY_FUNCTION__)
