#include "framework/core/logging/EngineConsoleOutput.h"

#include "engine/Debug.h"

namespace Halvern::FilteredLogger {

void EngineConsoleOutput::Log(std::string_view message, Priority, Severity severity, const Engine::Object* context)
{
    Write(message, severity, context);
}

void EngineConsoleOutput::Log(std::string_view message, Priority, Severity severity)
{
    Write(message, severity);
}

void EngineConsoleOutput::Write(std::string_view message, Severity severity, const Engine::Object* context)
{
    // Only the three single severities are lines; a combined value names no console level. (On a platform with a
    // native system log, the line would also be copied there; this one has none.)
    switch (severity) {
        case Severity::Info:
            Engine::Debug::Log(message, context);
            break;
        case Severity::Warning:
            Engine::Debug::LogWarning(message, context);
            break;
        case Severity::Error:
            Engine::Debug::LogError(message, context);
            break;
        default:
            break;
    }
}

}  // namespace Halvern::FilteredLogger
