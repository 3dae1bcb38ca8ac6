/*
 * Answers the SDK's questions about the framework by forwarding each one to `Halvern::Core`.
 * Nothing is cached, so a service is looked up anew on each call and the answer follows the
 * framework's present state.
 */
#include "monetization/publisher_sdk/internal/CoreFrameworkAccess.h"

#include "framework/core/Core.h"
#include "framework/core/config/Config.h"
#include "framework/core/firebase/IFirebaseCrashlyticsService.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/CrossPromoService.h"

namespace Lx::internal {

std::shared_ptr<Halvern::Privacy::IConsentService> CoreFrameworkAccess::Consent() const
{
    return Halvern::Core::GetService<Halvern::Privacy::IConsentService>();
}

// Callers test the pointer before use and hold it only for the work at hand, as the tester panel
// does when it logs an event.
std::shared_ptr<Halvern::Firebase::IFirebaseService> CoreFrameworkAccess::Analytics() const
{
    return Halvern::Core::GetService<Halvern::Firebase::IFirebaseService>();
}

std::shared_ptr<Halvern::Firebase::IFirebaseRemoteConfigService> CoreFrameworkAccess::RemoteConfig() const
{
    return Halvern::Core::GetService<Halvern::Firebase::IFirebaseRemoteConfigService>();
}

std::shared_ptr<Halvern::Firebase::IFirebaseCrashlyticsService> CoreFrameworkAccess::Crashlytics() const
{
    return Halvern::Core::GetService<Halvern::Firebase::IFirebaseCrashlyticsService>();
}

std::shared_ptr<Halvern::CrossPromo::CrossPromoService> CoreFrameworkAccess::CrossPromo() const
{
    return Halvern::Core::GetService<Halvern::CrossPromo::CrossPromoService>();
}

// The configuration has its own accessor on the core and does not go through `GetService`.
std::shared_ptr<Halvern::Config::Config> CoreFrameworkAccess::Configuration() const
{
    return Halvern::Core::Config();
}

bool CoreFrameworkAccess::IsCoreInitialized() const
{
    return Halvern::Core::IsInitialized();
}

// Returns the core's own event, not a copy, so a handler connected here is not tied to the life of
// this object.
Engine::Event<>& CoreFrameworkAccess::CoreInitializationSucceeded()
{
    return Halvern::Core::InitializationSucceeded;
}

// House ads connect their cross-promotion teardown to this event.
Engine::Event<>& CoreFrameworkAccess::CoreWillDeinitialize()
{
    return Halvern::Core::WillDeinitialize;
}

}  // namespace Lx::internal
