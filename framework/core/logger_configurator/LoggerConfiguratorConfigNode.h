#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/config/JsonConfigNode.h"
#include "framework/core/logger_configurator/BuildFilterSettings.h"
#include "framework/core/logger_configurator/CategoryGroup.h"
#include "framework/core/logging/CategoryConfig.h"
#include "framework/core/logging/ILoggerOutputConfig.h"

namespace Halvern::FilteredLoggerConfigurator {

/// The logger's settings in the framework configuration, under the key
/// "Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode": the filters of each kind of build and the
/// category filters, which the logger reads as an output configuration that replaces the built-in output.
///
/// This program always runs with the release build's settings. A configuration patch updates the node in place
/// and then reports it (`UpdatedExternally`); the loader hands the node to the logger again, which reads the new
/// filters and categories. Main thread.
class LoggerConfiguratorConfigNode : public Config::JsonConfigNode, public FilteredLogger::ILoggerOutputConfig {
    HALVERN_OBJECT(LoggerConfiguratorConfigNode)

    /// The name an editor gives a new file of these settings.
    static constexpr std::string_view kDefaultNodeFileName = "Logger Config Node";

    /// Settings of release builds (the only ones this program uses): warnings and errors.
    std::shared_ptr<BuildFilterSettings> releaseBuildFilterSettings;
    std::shared_ptr<BuildFilterSettings> devBuildFilterSettings;  ///< Settings of development builds: everything.
    std::shared_ptr<BuildFilterSettings> editorFilterSettings;    ///< Settings in the editor: everything.
    /// The categories that ship with the program ("Predefined Categories", not editable).
    std::shared_ptr<CategoryGroup> predefinedCategories;
    std::vector<std::shared_ptr<FilteredLogger::CategoryConfig>> customCategories;  ///< Further category filters.
    std::vector<std::shared_ptr<CategoryGroup>> groupedCategories;  ///< Named groups of category filters.

    /// Make the node with its default settings.
    LoggerConfiguratorConfigNode();

    /// Return the settings of the running build: the release settings (their defaults if a patch removed them).
    [[nodiscard]] const BuildFilterSettings& CurrentBuildSettings() const;

    /// Return the predefined group's categories, then the custom ones, then each group's in order; read on the
    /// first request and kept until a patch updates the node.
    [[nodiscard]] std::optional<std::vector<FilteredLogger::CategoryConfig>> Categories() override;
    /// Return the current build's severities.
    [[nodiscard]] FilteredLogger::Severity TypeFilter() const override;
    /// Return the current build's output type, or null when its name resolves to none.
    [[nodiscard]] const TypeInfo* OutputProviderType() const override;
    /// Return true: these settings replace the built-in output.
    [[nodiscard]] bool DisableBuiltInOutput() const override { return true; }

protected:
    /// Drop the categories read so far, so that categories a patch added or changed are read again.
    void OnContentExternallyUpdated() override;

private:
    std::optional<std::vector<FilteredLogger::CategoryConfig>> allCategories;  // never serialized
};

}  // namespace Halvern::FilteredLoggerConfigurator
