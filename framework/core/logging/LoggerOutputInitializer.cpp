/*
 * Builds a logger's outputs from its loaders and keeps them current when a loader reports a
 * change. A loader list, such as the one FindLoaders builds, goes into the constructor, which
 * subscribes one shared handler to each loader, adds the loaded configurations and sets the flag
 * for generating categories. Later events pass through that handler to
 * OnLoggerOutputConfigChangedFrom, which swaps the configuration and works the flag out again. A
 * failure to create, load or query a loader is written to the engine console, and the remaining
 * loaders still get their turn.
 */
#include "framework/core/logging/LoggerOutputInitializer.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "framework/core/logging/Logger.h"
#include "framework/core/logging/internal/Diagnostics.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern::FilteredLogger {

namespace {

bool AutogeneratesCategories(const ILoggerOutputConfigLoader& loader)
{
    try {
        return loader.AutogenerateCategories();
    } catch (...) {
        Engine::Debug::LogError(
            "Logger output config loader '" + internal::TypeDisplayName(loader) +
            "' failed to tell whether to generate categories: " + internal::ErrorText(std::current_exception()));
        // A loader that throws counts as false, so it adds nothing to the OR that the callers
        // build.
        return false;
    }
}

}  // namespace

LoggerOutputInitializer::LoaderList LoggerOutputInitializer::FindLoaders()
{
    LoaderList found;
    const TypeInfo& loaderInterface = TypeOf<ILoggerOutputConfigLoader>();
    if (!loaderInterface.IsRegistered()) return found;
    for (const TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(loaderInterface)) {
        // The try sits inside the loop so that a throwing factory costs only its own type.
        try {
            if (auto loader = Utility::ReflectionUtility::CreateInstance<ILoggerOutputConfigLoader>(type))
                found.push_back(std::move(loader));
        } catch (...) {
            Engine::Debug::LogError("Logger output config loader '" + type->FullName() +
                                    "' could not be created: " + internal::ErrorText(std::current_exception()));
        }
    }
    return found;
}

LoggerOutputInitializer::LoggerOutputInitializer(Logger& logger, LoaderList givenLoaders)
    : logger(logger), loaders(std::move(givenLoaders))
{
    // Nulls go first because the loops below and the destructor dereference every entry; a list of
    // only nulls then counts as empty.
    std::erase(loaders, nullptr);
    changeHandler =
        Engine::MakeDelegate<const std::shared_ptr<ILoggerOutputConfig>&, const std::shared_ptr<ILoggerOutputConfig>&>(
            [this](const std::shared_ptr<ILoggerOutputConfig>& newConfig,
                   const std::shared_ptr<ILoggerOutputConfig>& oldConfig) {
                OnLoggerOutputConfigChangedFrom(newConfig, oldConfig);
            });

    bool autogenerate = false;
    for (const auto& loader : loaders) {
        // Subscribing before Load means that a loader which throws or returns null is still
        // followed, so its later change event can bring a configuration in.
        loader->LoggerOutputConfigChangedFrom().Add(changeHandler);
        std::shared_ptr<ILoggerOutputConfig> config;
        try {
            config = loader->Load();
        } catch (...) {  // a corrupt configuration must not leave the program without a log
            Engine::Debug::LogError("Logger output config loader '" + internal::TypeDisplayName(*loader) +
                                    "' failed and is skipped: " + internal::ErrorText(std::current_exception()));
            continue;
        }
        if (!config) continue;  // nothing to add, and its flag does not count
        logger.AddConfig(config);
        // The loader is asked first, so an earlier true does not short-circuit the call.
        autogenerate = AutogeneratesCategories(*loader) || autogenerate;
    }
    // A single loader that fails gives false, since the list is not empty; an empty list gives
    // true.
    logger.SetAutogenerateCategories(loaders.empty() || autogenerate);
}

LoggerOutputInitializer::~LoggerOutputInitializer()
{
    for (const auto& loader : loaders)
        loader->LoggerOutputConfigChangedFrom().Remove(changeHandler);
}

void LoggerOutputInitializer::OnLoggerOutputConfigChangedFrom(const std::shared_ptr<ILoggerOutputConfig>& newConfig,
                                                              const std::shared_ptr<ILoggerOutputConfig>& oldConfig)
{
    try {
        // If this throws, the flag keeps its previous value, because the catch skips the rest.
        logger.ReplaceConfig(oldConfig, newConfig);
        bool autogenerate = false;
        for (const auto& loader : loaders)
            autogenerate = AutogeneratesCategories(*loader) || autogenerate;
        logger.SetAutogenerateCategories(autogenerate);
    } catch (...) {
        Engine::Debug::LogError("Applying a changed logger output config failed: " +
                                internal::ErrorText(std::current_exception()));
    }
}

}  // namespace Halvern::FilteredLogger
