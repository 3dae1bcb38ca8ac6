#include "framework/core/logging/ConsoleOutput.h"

#include <cstdio>
#include <string>

namespace Halvern::FilteredLogger {

void ConsoleOutput::Log(std::string_view message, Priority priority, Severity severity, const Engine::Object*)
{
    Log(message, priority, severity);
}

void ConsoleOutput::Log(std::string_view message, Priority, Severity severity)
{
    if (severity != Severity::Info && severity != Severity::Warning && severity != Severity::Error) return;
    std::string line(message);
    line.push_back('\n');
    // One write per line: stdio locks the stream per call, so lines from several threads never interleave.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace Halvern::FilteredLogger
