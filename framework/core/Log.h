#pragma once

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

namespace detail {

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

}  // namespace detail

/// Log calls that know their call site (namespace, type and method), for category filters. Made by
/// `HALVERN_LOG`; the members mirror `Log`'s static family.
class LogSite {
public:
    explicit constexpr LogSite(const char* callSite) : site(callSite) {}

    template <class M>
    void Info(const M& message, Priority priority = {}, const Engine::Object* context = nullptr) const
    {
        detail::WriteMessage(FilteredLogger::Severity::Info, priority, context, site, message);
    }
    template <class M>
    void Info(const M& message, const Engine::Object* context) const
    {
        Info(message, Priority{}, context);
    }
    template <class M>
    void Warning(const M& message, Priority priority = {}, const Engine::Object* context = nullptr) const
    {
        detail::WriteMessage(FilteredLogger::Severity::Warning, priority, context, site, message);
    }
    template <class M>
    void Warning(const M& message, const Engine::Object* context) const
    {
        Warning(message, Priority{}, context);
    }
    template <class M>
    void Error(const M& message, Priority priority = {}, const Engine::Object* context = nullptr) const
    {
        detail::WriteMessage(FilteredLogger::Severity::Error, priority, context, site, message);
    }
    template <class M>
    void Error(const M& message, const Engine::Object* context) const
    {
        Error(message, Priority{}, context);
    }

    template <class... A>
    void InfoFormat(std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Info, {}, nullptr, site, format, args...);
    }
    template <class... A>
    void InfoFormat(Priority priority, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Info, priority, nullptr, site, format, args...);
    }
    template <class... A>
    void InfoFormat(const Engine::Object* context, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Info, {}, context, site, format, args...);
    }
    template <class... A>
    void InfoFormat(Priority priority, const Engine::Object* context, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Info, priority, context, site, format, args...);
    }
    template <class... A>
    void WarningFormat(std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Warning, {}, nullptr, site, format, args...);
    }
    template <class... A>
    void WarningFormat(Priority priority, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Warning, priority, nullptr, site, format, args...);
    }
    template <class... A>
    void WarningFormat(const Engine::Object* context, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Warning, {}, context, site, format, args...);
    }
    template <class... A>
    void WarningFormat(Priority priority, const Engine::Object* context, std::string_view format,
                       const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Warning, priority, context, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Error, {}, nullptr, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(Priority priority, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Error, priority, nullptr, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(const Engine::Object* context, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Error, {}, context, site, format, args...);
    }
    template <class... A>
    void ErrorFormat(Priority priority, const Engine::Object* context, std::string_view format, const A&... args) const
    {
        detail::WriteFormat(FilteredLogger::Severity::Error, priority, context, site, format, args...);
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
class Log {
public:
    /// Return false only while the logger is being built on this thread (its configuration code then writes to
    /// the engine console directly).
    [[nodiscard]] static bool IsCreated();
    /// Install the backend that receives every call from now on (the filtered logger does this when it is built;
    /// tests use it to capture calls). Null restores the engine console.
    static void SetBackend(ILogBackend* backend);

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
