#include "framework/core/logging/internal/LoggerConstruction.h"

namespace Halvern::FilteredLogger::internal {

namespace {

thread_local int depth = 0;  // a counter, not a flag: a loader may build a logger of its own

}  // namespace

LoggerConstruction::LoggerConstruction()
{
    ++depth;
}

LoggerConstruction::~LoggerConstruction()
{
    --depth;
}

bool LoggerConstruction::IsActiveOnThisThread()
{
    return depth > 0;
}

}  // namespace Halvern::FilteredLogger::internal
