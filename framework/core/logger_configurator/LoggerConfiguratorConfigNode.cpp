/*
 * Answers the logger's questions from the configured settings: severities and output type come
 * from the release settings, and the category lists are flattened into one cached list. That list
 * holds copies, so edits to the category objects show only after `OnContentExternallyUpdated` has
 * emptied the cache.
 */
#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"

namespace Halvern::FilteredLoggerConfigurator {

namespace {

using FilteredLogger::CategoryConfig;
using FilteredLogger::Severity;

void AppendCategories(std::vector<CategoryConfig>& all, const std::vector<std::shared_ptr<CategoryConfig>>& categories)
{
    for (const auto& category : categories) {
        if (category) all.push_back(*category);  // a patch may leave a null entry
    }
}

}  // namespace

LoggerConfiguratorConfigNode::LoggerConfiguratorConfigNode()
    : releaseBuildFilterSettings(std::make_shared<BuildFilterSettings>(Severity::Warning | Severity::Error)),
      devBuildFilterSettings(std::make_shared<BuildFilterSettings>()),
      editorFilterSettings(std::make_shared<BuildFilterSettings>()),
      predefinedCategories(std::make_shared<CategoryGroup>("Predefined Categories", true))
{
}

const BuildFilterSettings& LoggerConfiguratorConfigNode::CurrentBuildSettings() const
{
    // Static because the method returns a reference, which must still be valid after the call when
    // the release settings are null.
    static const BuildFilterSettings kReleaseDefaults(Severity::Warning | Severity::Error);
    return releaseBuildFilterSettings ? *releaseBuildFilterSettings : kReleaseDefaults;
}

std::optional<std::vector<CategoryConfig>> LoggerConfiguratorConfigNode::Categories()
{
    if (!allCategories) {
        std::vector<CategoryConfig> all;
        if (predefinedCategories) AppendCategories(all, predefinedCategories->categories);
        AppendCategories(all, customCategories);
        for (const auto& group : groupedCategories) {
            if (group) AppendCategories(all, group->categories);
        }
        // An empty result is cached too: the optional then holds an empty vector, which differs
        // from holding no value, so the next call does not gather again.
        allCategories = std::move(all);
    }
    return allCategories;
}

Severity LoggerConfiguratorConfigNode::TypeFilter() const
{
    return CurrentBuildSettings().typeFilter;
}

const TypeInfo* LoggerConfiguratorConfigNode::OutputProviderType() const
{
    return CurrentBuildSettings().OutputProviderType();
}

void LoggerConfiguratorConfigNode::OnContentExternallyUpdated()
{
    allCategories.reset();
}

}  // namespace Halvern::FilteredLoggerConfigurator
