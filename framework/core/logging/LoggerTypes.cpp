/*
 * Fills the type registry with the logger's enum, structs, interfaces and classes, so that they
 * can be looked up at run time. Each Add call opens one entry, and the calls chained to it
 * describe enumerators, fields through member pointers, a base class or an implemented interface.
 * LoggerOutputInitializer::FindLoaders relies on the interface links to discover loaders. The
 * registered names are string literals, independent of the C++ identifiers.
 */
#include "framework/core/logging/LoggerTypes.h"

#include "framework/core/config/JsonConfigNode.h"
#include "framework/core/logger_configurator/BuildFilterSettings.h"
#include "framework/core/logger_configurator/CategoryGroup.h"
#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"
#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "framework/core/logger_configurator/LoggerOutputConfig.h"
#include "framework/core/logging/CategoryConfig.h"
#include "framework/core/logging/ConsoleOutput.h"
#include "framework/core/logging/DefaultOutputConfig.h"
#include "framework/core/logging/EngineConsoleOutput.h"
#include "framework/core/logging/ILoggerOutput.h"
#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"
#include "framework/core/logging/Severity.h"
#include "framework/core/reflection/DontSerializeToConfigAttribute.h"
#include "framework/core/reflection/TypeRegistrar.h"

namespace Halvern::FilteredLogger {

void RegisterLoggerTypes(TypeRegistrar& types)
{
    // The values behind these names are flags: Info 1, Warning 2 and Error 4 combine to All 7. A
    // combination such as Info | Error, which is 5, has no enumerator here, and neither has
    // kEverySeverity.
    types.Add<Severity>("Halvern.FilteredLogger.Severity")
        .Enumerator("None", Severity::None)
        .Enumerator("Info", Severity::Info)
        .Enumerator("Warning", Severity::Warning)
        .Enumerator("Error", Severity::Error)
        .Enumerator("All", Severity::All);
    // Renaming a member without touching this list stops the build, whereas a changed string
    // compiles and quietly alters the registered name.
    types.Add<CategoryConfig>("Halvern.FilteredLogger.CategoryConfig")
        .Field("category", &CategoryConfig::category)
        .Field("logTypeFilter", &CategoryConfig::logTypeFilter)
        .Field("minimumPriority", &CategoryConfig::minimumPriority)
        .Field("readOnlyCategory", &CategoryConfig::readOnlyCategory);
    types.Add<ILoggerOutput>("Halvern.FilteredLogger.ILoggerOutput");
    types.Add<ILoggerOutputConfig>("Halvern.FilteredLogger.ILoggerOutputConfig");
    // FindLoaders checks that this entry exists and returns an empty list without it; an
    // initializer given that list adds no configuration and turns category generation on.
    types.Add<ILoggerOutputConfigLoader>("Halvern.FilteredLogger.ILoggerOutputConfigLoader");
    types.Add<DefaultOutputConfig>("Halvern.FilteredLogger.DefaultOutputConfig").Interface<ILoggerOutputConfig>();
    types.Add<EngineConsoleOutput>("Halvern.FilteredLogger.EngineConsoleOutput").Interface<ILoggerOutput>();
    types.Add<ConsoleOutput>("Halvern.FilteredLogger.ConsoleOutput").Interface<ILoggerOutput>();

    using namespace FilteredLoggerConfigurator;
    types.Add<BuildFilterSettings>("Halvern.FilteredLoggerConfigurator.BuildFilterSettings")
        .Field("outputType", &BuildFilterSettings::outputType)
        .Field("typeFilter", &BuildFilterSettings::typeFilter)
        .Field("autogenerateCategories", &BuildFilterSettings::autogenerateCategories);
    // The editor flags stay in the JSON form for editing, but never go into the configuration.
    types.Add<CategoryGroup>("Halvern.FilteredLoggerConfigurator.CategoryGroup")
        .Field("disableNameChanges", &CategoryGroup::disableNameChanges, Config::DontSerializeToConfigAttribute())
        .Field("disableCategoriesChanges", &CategoryGroup::disableCategoriesChanges,
               Config::DontSerializeToConfigAttribute())
        .Field("name", &CategoryGroup::name)
        .Field("categories", &CategoryGroup::categories);
    // JsonConfigNode is only linked as the base here, not added, so its own entry does not come
    // from this function.
    types.Add<LoggerConfiguratorConfigNode>("Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode")
        .Base<Config::JsonConfigNode>()
        .Interface<ILoggerOutputConfig>()
        .Field("releaseBuildFilterSettings", &LoggerConfiguratorConfigNode::releaseBuildFilterSettings)
        .Field("devBuildFilterSettings", &LoggerConfiguratorConfigNode::devBuildFilterSettings)
        .Field("editorFilterSettings", &LoggerConfiguratorConfigNode::editorFilterSettings)
        .Field("predefinedCategories", &LoggerConfiguratorConfigNode::predefinedCategories)
        .Field("customCategories", &LoggerConfiguratorConfigNode::customCategories)
        .Field("groupedCategories", &LoggerConfiguratorConfigNode::groupedCategories);
    // No fields or interface are listed for this type itself; its Base link leads to the node
    // entry above, which carries them.
    types.Add<LoggerOutputConfig>("Halvern.FilteredLoggerConfigurator.LoggerOutputConfig")
        .Base<LoggerConfiguratorConfigNode>();
    // The Interface link is what makes this class a result when FindLoaders asks for the types
    // that inherit the loader interface. With the Add call alone it would be registered, but the
    // logger would not be led to it.
    types.Add<LoggerConfiguratorOutputLoader>("Halvern.FilteredLoggerConfigurator.LoggerConfiguratorOutputLoader")
        .Interface<ILoggerOutputConfigLoader>();
}

}  // namespace Halvern::FilteredLogger
