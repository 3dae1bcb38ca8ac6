/*
 * Names the engine console's output type for the built-in configuration, keeping that type's
 * header out of `DefaultOutputConfig.h`.
 */
#include "framework/core/logging/DefaultOutputConfig.h"

#include "framework/core/logging/EngineConsoleOutput.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern::FilteredLogger {

const TypeInfo* DefaultOutputConfig::OutputProviderType() const
{
    return &TypeOf<EngineConsoleOutput>();
}

}  // namespace Halvern::FilteredLogger
