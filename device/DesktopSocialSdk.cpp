#include "device/DesktopSocialSdk.h"

#include "device/internal/AnalyticsLog.h"
#include "engine/Debug.h"

namespace Device {

void DesktopSocialSdk::LogAppEvent(const std::string& name)
{
    if (!initialized) {
        Engine::Debug::LogWarning("App event dropped before the social SDK was initialized: " + name);
        return;
    }
    internal::AppendAnalyticsLine(kLinePrefix + name);
}

}  // namespace Device
