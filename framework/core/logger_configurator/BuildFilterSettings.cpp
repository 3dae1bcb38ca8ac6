#include "framework/core/logger_configurator/BuildFilterSettings.h"

#include <exception>

#include "engine/Debug.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeInfo.h"

namespace Halvern::FilteredLoggerConfigurator {

BuildFilterSettings::BuildFilterSettings(FilteredLogger::Severity typeFilter) : typeFilter(typeFilter) {}

const TypeInfo* BuildFilterSettings::OutputProviderType() const
{
    try {
        return Utility::ReflectionUtility::GetTypeIncludingFormerNames(outputType);
    } catch (const std::exception& error) {
        // The name comes from the configuration (and its remote patches): a bad one must not stop a patch.
        Engine::Debug::LogError("Logger output type '" + outputType + "' cannot be resolved: " + error.what());
        return nullptr;
    }
}

void BuildFilterSettings::SetOutputProviderType(const TypeInfo* type)
{
    outputType = type != nullptr ? type->FullName() : std::string();
}

}  // namespace Halvern::FilteredLoggerConfigurator
