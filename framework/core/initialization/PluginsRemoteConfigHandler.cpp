/*
 * Reads a parameter name from the configuration and, if it is set, follows the framework's
 * successful start, where it logs a warning when a plugins service exists. It applies no patch and
 * answers its caller straight from Initialize.
 */
#include "framework/core/initialization/PluginsRemoteConfigHandler.h"

#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/initialization/PluginsRemoteHandlerConfig.h"
#include "framework/core/services/IPluginsService.h"

namespace Halvern::Initialization {

PluginsRemoteConfigHandler::PluginsRemoteConfigHandler()
    : coreInitialized(::Engine::MakeDelegate<>([this] { OnCoreInitialized(); }))
{
}

PluginsRemoteConfigHandler::~PluginsRemoteConfigHandler()
{
    Core::InitializationSucceeded.Remove(coreInitialized);
}

void PluginsRemoteConfigHandler::Initialize(std::function<void()> configDownloaded)
{
    const auto config = Core::Config();
    // Without a configuration a default node supplies the key; a null node from an existing
    // configuration gives an empty key, and the start is not followed.
    const auto node = config ? config->GetConfigNode<PluginsRemoteHandlerConfig>(PluginsRemoteHandlerConfig::kKey)
                             : std::make_shared<PluginsRemoteHandlerConfig>();
    coreDiffKey = node ? node->coreDiffKey : std::string();
    if (!coreDiffKey.empty()) Core::InitializationSucceeded.Add(coreInitialized);
    if (configDownloaded) configDownloaded();
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> done)
{
    Core::InitializationSucceeded.Remove(coreInitialized);
    if (done) done();
}

// The handler stays on the event after running, so it runs again on later successful starts until
// Deinitialize or the destructor removes it.
void PluginsRemoteConfigHandler::OnCoreInitialized()
{
    if (!Core::Plugins()) return;  // the usual case: no plugins service in this program
    HALVERN_LOG.WarningFormat("The plugins service offers no remote parameter '{0}'; no patch was applied.",
                              coreDiffKey);
}

}  // namespace Halvern::Initialization
