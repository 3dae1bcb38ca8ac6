/*
 * Declares the access object that stands between the SDK and the running framework. It has no
 * fields, so one instance answers like another, and SDK code that calls through `IFrameworkAccess`
 * needs no direct tie to the core.
 */
#pragma once

#include "monetization/publisher_sdk/IFrameworkAccess.h"

namespace Lx::internal {

/// The framework as it runs: services through `Halvern::Core::GetService`, the start through `Halvern::Core`.
class CoreFrameworkAccess final : public IFrameworkAccess {
public:
    [[nodiscard]] std::shared_ptr<Halvern::Privacy::IConsentService> Consent() const override;
    [[nodiscard]] std::shared_ptr<Halvern::Firebase::IFirebaseService> Analytics() const override;
    [[nodiscard]] std::shared_ptr<Halvern::Firebase::IFirebaseRemoteConfigService> RemoteConfig() const override;
    [[nodiscard]] std::shared_ptr<Halvern::Firebase::IFirebaseCrashlyticsService> Crashlytics() const override;
    [[nodiscard]] std::shared_ptr<Halvern::CrossPromo::CrossPromoService> CrossPromo() const override;
    [[nodiscard]] std::shared_ptr<Halvern::Config::Config> Configuration() const override;
    [[nodiscard]] bool IsCoreInitialized() const override;
    // The two events come back as mutable references because connecting a handler changes the
    // event; the queries above are const.
    [[nodiscard]] Engine::Event<>& CoreInitializationSucceeded() override;
    [[nodiscard]] Engine::Event<>& CoreWillDeinitialize() override;
};

}  // namespace Lx::internal
