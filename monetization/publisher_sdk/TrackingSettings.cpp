/*
 * Builds the trackers' settings by looking up each address in the framework configuration, leaving
 * a field at its default when the lookup finds nothing.
 */
#include "monetization/publisher_sdk/TrackingSettings.h"

#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

namespace {

void ReadSetting(const Halvern::Config::Config& config, std::string_view key, std::string& value)
{
    // Node and key form one path, such as "LxSDK.Tracking/impressionServerUrl". The key is copied
    // into a string because a `string_view` cannot be appended with `+` here.
    const auto property = config.GetProperty(std::string(TrackingSettings::kNode) + "/" + std::string(key));
    if (property) value = property->Value();
}

}  // namespace

TrackingSettings TrackingSettings::Read()
{
    TrackingSettings settings;
    if (const auto config = LxSDK::Framework().Configuration()) {
        ReadSetting(*config, kImpressionServerUrlKey, settings.impressionServerUrl);
        ReadSetting(*config, kConnectivityProbeUrlKey, settings.connectivityProbeUrl);
    }
    return settings;
}

}  // namespace Lx
