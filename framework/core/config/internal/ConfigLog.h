#pragma once

#include <string_view>

#include "engine/Debug.h"
#include "framework/core/Log.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern::Config::internal {

/// The configuration's log lines: through the framework log once the logger exists, straight to the engine
/// console while it does not (the logger reads its own settings from the configuration). Made by
/// `HALVERN_CONFIG_LOG`, which carries the caller's call site.
class ConfigLog {
public:
    explicit constexpr ConfigLog(LogSite site) : site(site) {}

    template <class... A>
    void InfoFormat(std::string_view format, const A&... args) const
    {
        if (Log::IsCreated()) {
            site.InfoFormat(format, args...);
        } else {
            Engine::Debug::Log(Text(format, args...));
        }
    }
    template <class... A>
    void ErrorFormat(std::string_view format, const A&... args) const
    {
        if (Log::IsCreated()) {
            site.ErrorFormat(format, args...);
        } else {
            Engine::Debug::LogError(Text(format, args...));
        }
    }
    void Info(std::string_view message) const
    {
        if (Log::IsCreated()) {
            site.Info(message);
        } else {
            Engine::Debug::Log(message);
        }
    }
    void Warning(std::string_view message) const
    {
        if (Log::IsCreated()) {
            site.Warning(message);
        } else {
            Engine::Debug::LogWarning(message);
        }
    }
    void Error(std::string_view message) const
    {
        if (Log::IsCreated()) {
            site.Error(message);
        } else {
            Engine::Debug::LogError(message);
        }
    }

private:
    template <class... A>
    static std::string Text(std::string_view format, const A&... args)
    {
        FormatResult result = CompositeFormatOf(format, args...);
        return result ? result.Text() : std::string(format);
    }

    LogSite site;
};

}  // namespace Halvern::Config::internal

/// Log a configuration line with the caller's call site: `HALVERN_CONFIG_LOG.ErrorFormat("{0}", key)`.
#define HALVERN_CONFIG_LOG ::Halvern::Config::internal::ConfigLog(HALVERN_LOG)
