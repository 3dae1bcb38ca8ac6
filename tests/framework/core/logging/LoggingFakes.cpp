/*
 * Registers the recording output with the reflection system and builds the configurations that the
 * logger tests hand to a logger.
 */
#include "tests/framework/core/logging/LoggingFakes.h"

#include <stdexcept>

#include "framework/core/CoreTypes.h"
#include "framework/core/logging/EngineConsoleOutput.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"

namespace LoggingTests {

void RegisterLoggingTestTypes()
{
    Halvern::RegisterCoreTypes();
    Halvern::Utility::ReflectionUtility::RegisterModule("logging_tests", [](Halvern::TypeRegistrar& types) {
        // The interface entry marks the type as an `ILoggerOutput`, which a configuration's output
        // type has to be.
        types.Add<RecordingOutput>("LoggingTests.RecordingOutput").Interface<Halvern::FilteredLogger::ILoggerOutput>();
    });
}

FakeOutputConfig::FakeOutputConfig() : outputType(&Halvern::TypeOf<Halvern::FilteredLogger::EngineConsoleOutput>()) {}

std::optional<std::vector<CategoryConfig>> FakeOutputConfig::Categories()
{
    // Throws when the categories are read, not on construction, so the failure arises inside the
    // logger.
    if (failOnRead) throw std::runtime_error("categories unreadable");
    return categories;
}

std::shared_ptr<FakeOutputConfig> MakeReplacingConfig(Severity filter, std::vector<CategoryConfig> categories)
{
    auto config = std::make_shared<FakeOutputConfig>();
    config->typeFilter = filter;
    config->disableBuiltInOutput = true;
    // An empty list leaves the optional unset, which means no categories at all.
    if (!categories.empty()) config->categories = std::move(categories);
    return config;
}

}  // namespace LoggingTests
