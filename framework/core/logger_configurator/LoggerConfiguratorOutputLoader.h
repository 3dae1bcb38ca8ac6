#pragma once

#include <functional>
#include <memory>

#include "engine/Event.h"
#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"
#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::Config {
class Config;
}

namespace Halvern::FilteredLoggerConfigurator {

/// The logger's loader of the configurator node: takes `LoggerConfiguratorConfigNode` from the framework
/// configuration, hands it to the logger, and tells the logger again whenever a patch updates the node.
///
/// The configuration comes from a source function (`SetConfigSource`); the framework start points it at the loaded
/// framework configuration. Without a source, or when the source gives none, `Load` returns null and the logger
/// keeps its built-in output. The node is kept in one slot for the process (`ConfigNode`), since it is the
/// configuration's own object. Main thread.
class LoggerConfiguratorOutputLoader : public Object, public FilteredLogger::ILoggerOutputConfigLoader {
    HALVERN_OBJECT(LoggerConfiguratorOutputLoader)

    /// Returns the framework configuration to read, or null when there is none (yet).
    using ConfigSource = std::function<std::shared_ptr<Config::Config>()>;

    LoggerConfiguratorOutputLoader();
    LoggerConfiguratorOutputLoader(const LoggerConfiguratorOutputLoader&) = delete;
    LoggerConfiguratorOutputLoader& operator=(const LoggerConfiguratorOutputLoader&) = delete;
    /// Leave the node's update event.
    ~LoggerConfiguratorOutputLoader() override;

    /// Set where `Load` finds the framework configuration; an empty function means none.
    static void SetConfigSource(ConfigSource source);
    /// Return the node loaded last by any loader, or null.
    [[nodiscard]] static std::shared_ptr<LoggerConfiguratorConfigNode> ConfigNode();

    /// Return the event raised with (node, node) when a patch has updated the loaded node.
    [[nodiscard]] ConfigChangedEvent& LoggerOutputConfigChangedFrom() override { return configChanged; }
    /// Return the current build settings' `autogenerateCategories` of the loaded node; false before a node is
    /// loaded.
    [[nodiscard]] bool AutogenerateCategories() const override;
    /// Leave the update event of the node loaded before, read the node from the source's configuration, keep it in
    /// the slot, follow its update event and return it. Null in the editor, without a source, or when the source
    /// has no configuration.
    [[nodiscard]] std::shared_ptr<FilteredLogger::ILoggerOutputConfig> Load() override;

private:
    /// Handle a patch of the node: the logger reads it again.
    void OnConfigNodeUpdatedExternally();

    static ConfigSource& Source();
    static std::shared_ptr<LoggerConfiguratorConfigNode>& Slot();

    ConfigChangedEvent configChanged;
    Engine::Delegate<> nodeUpdated;  // this loader's handler; identity for leaving the event
    std::weak_ptr<LoggerConfiguratorConfigNode> followedNode;
};

}  // namespace Halvern::FilteredLoggerConfigurator
