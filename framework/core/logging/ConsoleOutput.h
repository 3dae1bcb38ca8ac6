#pragma once

#include <string_view>

#include "framework/core/logging/ILoggerOutput.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::FilteredLogger {

/// Writes each `Info`, `Warning` and `Error` message as one line to the process's standard output, without a
/// prefix; other severity values write nothing and the context is ignored. Any thread: a line is written whole.
class ConsoleOutput : public Object, public ILoggerOutput {
    HALVERN_OBJECT(ConsoleOutput)

    void Log(std::string_view message, Priority priority, Severity severity, const Engine::Object* context) override;
    void Log(std::string_view message, Priority priority, Severity severity) override;
};

}  // namespace Halvern::FilteredLogger
