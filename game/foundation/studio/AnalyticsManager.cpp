/*
 * Looks the analytics service up again on every call and keeps no copy of it, so an event sent
 * after the service starts goes through even when earlier ones were dropped.
 */
#include "game/foundation/studio/AnalyticsManager.h"

#include "device/SocialSdk.h"
#include "engine/Debug.h"
#include "framework/core/Core.h"
#include "framework/core/firebase/IFirebaseService.h"

namespace DroskAnalytics {

void AnalyticsManager::TrackEvent(const std::string& name,
                                  const std::optional<Halvern::Firebase::AnalyticsParameters>& parameters)
{
    const auto service = Halvern::Core::GetService<Halvern::Firebase::IFirebaseService>();
    if (!service) {
        Engine::Debug::LogError("AnalyticsManager: no analytics service is running; event dropped: " + name);
        return;
    }
    if (parameters) {
        service->LogEvent(name, *parameters);
        return;
    }
    service->LogEvent(name);
    // Reached only for an event without parameters that the service has taken; a parameter set
    // that is present but empty has already returned above.
    const auto social = Device::SocialSdk::Get();
    if (social->IsInitialized()) social->LogAppEvent(name);
}

}  // namespace DroskAnalytics
