#include "app/OutsideServers.h"

#include <optional>

#include "device/DesktopRemoteConfig.h"
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace App {

OutsideServers::OutsideServers()
{
    const std::optional<std::string> shipped = Engine::Resources::LoadText(kRemoteConfigResource);
    const auto parameters = shipped ? Device::DesktopRemoteConfig::ParseAnswer(*shipped) : std::nullopt;
    if (!parameters) {
        Engine::Debug::LogError("The shipped remote configuration " + std::string(kRemoteConfigResource) +
                                " is missing or not one JSON object; the source serves none.");
        return;
    }
    remoteConfig.Publish(*parameters);
}

}  // namespace App
