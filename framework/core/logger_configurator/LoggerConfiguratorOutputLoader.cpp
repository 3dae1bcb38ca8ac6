/*
 * Connects the configuration to the logger: `Load` fetches the node through the source function,
 * publishes it in the process-wide slot and subscribes to its update event, which is passed on as
 * `configChanged`. The slot shares ownership of the node, while a loader keeps only a weak
 * reference to the one it follows.
 */
#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"

#include <utility>

#include "engine/Application.h"
#include "framework/core/config/Config.h"

namespace Halvern::FilteredLoggerConfigurator {

LoggerConfiguratorOutputLoader::LoggerConfiguratorOutputLoader()
    : nodeUpdated(Engine::MakeDelegate<>([this] { OnConfigNodeUpdatedExternally(); }))
{
}

LoggerConfiguratorOutputLoader::~LoggerConfiguratorOutputLoader()
{
    // The handler captures `this`, so it must leave the event before the loader is gone; an
    // expired node needs no removal.
    if (auto node = followedNode.lock()) node->UpdatedExternally.Remove(nodeUpdated);
}

LoggerConfiguratorOutputLoader::ConfigSource& LoggerConfiguratorOutputLoader::Source()
{
    static ConfigSource source;
    return source;
}

std::shared_ptr<LoggerConfiguratorConfigNode>& LoggerConfiguratorOutputLoader::Slot()
{
    static std::shared_ptr<LoggerConfiguratorConfigNode> configNode;
    return configNode;
}

void LoggerConfiguratorOutputLoader::SetConfigSource(ConfigSource source)
{
    Source() = std::move(source);
}

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorOutputLoader::ConfigNode()
{
    return Slot();
}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const
{
    const std::shared_ptr<LoggerConfiguratorConfigNode>& node = Slot();
    return node && node->CurrentBuildSettings().autogenerateCategories;
}

std::shared_ptr<FilteredLogger::ILoggerOutputConfig> LoggerConfiguratorOutputLoader::Load()
{
    if (Engine::Application::isEditor()) return nullptr;
    // Comes before the new subscription because a repeated `Load` may get the same node and would
    // otherwise add the handler a second time.
    if (auto previous = followedNode.lock()) previous->UpdatedExternally.Remove(nodeUpdated);
    followedNode.reset();
    const ConfigSource& source = Source();
    const std::shared_ptr<Config::Config> config = source ? source() : nullptr;
    std::shared_ptr<LoggerConfiguratorConfigNode> node =
        config ? config->GetConfigNode<LoggerConfiguratorConfigNode>() : nullptr;
    // Stored even when null, so a load that finds no node also clears what `ConfigNode` and
    // `AutogenerateCategories` read.
    Slot() = node;
    if (!node) return nullptr;
    node->UpdatedExternally.Add(nodeUpdated);
    followedNode = node;
    return node;
}

void LoggerConfiguratorOutputLoader::OnConfigNodeUpdatedExternally()
{
    const std::shared_ptr<FilteredLogger::ILoggerOutputConfig> node = followedNode.lock();
    if (node) configChanged.Raise(node, node);
}

}  // namespace Halvern::FilteredLoggerConfigurator
