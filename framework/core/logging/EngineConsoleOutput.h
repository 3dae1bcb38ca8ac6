#pragma once

#include <string_view>

#include "framework/core/logging/ILoggerOutput.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::FilteredLogger {

/// Writes to the engine console: `Info` as a plain line, `Warning` as a warning, `Error` as an error, with the
/// context object when one is given; any other severity value writes nothing. The output of the built-in
/// configuration. Any thread.
class EngineConsoleOutput : public Object, public ILoggerOutput {
    HALVERN_OBJECT(EngineConsoleOutput)

    void Log(std::string_view message, Priority priority, Severity severity, const Engine::Object* context) override;
    void Log(std::string_view message, Priority priority, Severity severity) override;

    /// Write one line to the engine console as this output does (also `Log`'s path while no logger is there).
    static void Write(std::string_view message, Severity severity, const Engine::Object* context = nullptr);
};

}  // namespace Halvern::FilteredLogger
