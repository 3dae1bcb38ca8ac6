#include "monetization/publisher_sdk/TrackingSettings.h"

#include "framework/core/Core.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"

namespace Lx {

namespace {

void ReadSetting(const Halvern::Config::Config& config, std::string_view key, std::string& value)
{
    const auto property = config.GetProperty(std::string(TrackingSettings::kNode) + "/" + std::string(key));
    if (property && !property->Value().empty()) value = property->Value();
}

}  // namespace

TrackingSettings TrackingSettings::Read()
{
    TrackingSettings settings;
    if (const auto config = Halvern::Core::Config()) {
        ReadSetting(*config, kImpressionServerUrlKey, settings.impressionServerUrl);
        ReadSetting(*config, kConnectivityProbeUrlKey, settings.connectivityProbeUrl);
    }
    return settings;
}

}  // namespace Lx
