#pragma once

#include <memory>

#include "engine/Event.h"

namespace Halvern::Config {
class Config;
}
namespace Halvern::CrossPromo {
class CrossPromoService;
}
namespace Halvern::Firebase {
class IFirebaseCrashlyticsService;
class IFirebaseRemoteConfigService;
class IFirebaseService;
}  // namespace Halvern::Firebase
namespace Halvern::Privacy {
class IConsentService;
}

namespace Lx {

/// What the publisher SDK reaches of the framework: the services it asks for (each none while it does not run) and
/// the framework's start. The SDK's default reaches the running framework through `Halvern::Core`; tests put
/// doubles in its place with `LxSDK::SetFramework`. Main thread.
class IFrameworkAccess {
public:
    virtual ~IFrameworkAccess() = default;

    /// Return the consent service, or null.
    [[nodiscard]] virtual std::shared_ptr<Halvern::Privacy::IConsentService> Consent() const = 0;
    /// Return the analytics service, or null.
    [[nodiscard]] virtual std::shared_ptr<Halvern::Firebase::IFirebaseService> Analytics() const = 0;
    /// Return the remote-configuration service, or null.
    [[nodiscard]] virtual std::shared_ptr<Halvern::Firebase::IFirebaseRemoteConfigService> RemoteConfig() const = 0;
    /// Return the crash-reporting service, or null.
    [[nodiscard]] virtual std::shared_ptr<Halvern::Firebase::IFirebaseCrashlyticsService> Crashlytics() const = 0;
    /// Return the cross-promotion service, whose house ads the mechanisms mix in, or null.
    [[nodiscard]] virtual std::shared_ptr<Halvern::CrossPromo::CrossPromoService> CrossPromo() const = 0;
    /// Return the framework's loaded configuration, or null when none is loaded.
    [[nodiscard]] virtual std::shared_ptr<Halvern::Config::Config> Configuration() const = 0;
    /// Return whether the framework's start succeeded (and no stop has ended since).
    [[nodiscard]] virtual bool IsCoreInitialized() const = 0;
    /// Return the event raised when the framework's start succeeds.
    [[nodiscard]] virtual Engine::Event<>& CoreInitializationSucceeded() = 0;
    /// Return the event raised before the framework stops its services.
    [[nodiscard]] virtual Engine::Event<>& CoreWillDeinitialize() = 0;
};

}  // namespace Lx
