#pragma once

#include <string_view>

#include "framework/core/logging/LogMessage.h"
#include "framework/core/logging/Severity.h"

namespace Engine {
class Object;
}

namespace Halvern::FilteredLogger {

/// Where log lines end up: the engine console, the standard output, ...
///
/// An output is a registered type with a parameterless factory, so a configuration can name it. The logger hands
/// it each line that passed that configuration's filters, already formatted. Any thread, possibly several at once:
/// an output must be thread-safe. Configurations that name the same output type share one instance.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;

    /// Write one line; `context` is the engine object the line concerns (linked to the line by the console).
    virtual void Log(std::string_view message, Priority priority, Severity severity, const Engine::Object* context) = 0;
    /// Write one line that concerns no object.
    virtual void Log(std::string_view message, Priority priority, Severity severity) = 0;
};

}  // namespace Halvern::FilteredLogger
