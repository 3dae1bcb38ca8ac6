#pragma once

#include <memory>

#include "framework/core/firebase/IFirebaseRemoteConfig.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/core/services/CoreService.h"

namespace Halvern::Firebase {

/// The remote-configuration service over the device's client (`FirebaseRemoteConfigWrapper`), which it shares
/// with the remote-configuration handler; requires the analytics service. The client is taken on construction
/// (so a subscriber may follow the events before the start); the start fails when no implementation exists.
/// Main thread.
class FirebaseRemoteConfigService : public CoreService, public virtual IFirebaseRemoteConfigService {
    HALVERN_OBJECT(FirebaseRemoteConfigService)

    FirebaseRemoteConfigService();

    [[nodiscard]] ::Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override;
    [[nodiscard]] ::Engine::Event<const IFirebaseRemoteConfig::Parameters&>& RemoteConfigLoadingSucceeded() override;
    [[nodiscard]] ::Engine::Event<>& RemoteConfigLoadingFailed() override;
    [[nodiscard]] bool IsRemoteConfigInitialized() const override;
    [[nodiscard]] bool IsRemoteConfigLoaded() const override;
    [[nodiscard]] const IFirebaseRemoteConfig::Parameters& RemoteConfig() const override;
    void FetchRemoteConfig() override;

protected:
    /// Start the client.
    void OnInitialize() override;
    /// Stop the client.
    void OnDeinitialize() override;

private:
    std::shared_ptr<IFirebaseRemoteConfig> client;
    // Stand-ins while there is no client, so subscribers never meet a null event.
    ::Engine::Event<> noInitialized;
    ::Engine::Event<const IFirebaseRemoteConfig::Parameters&> noLoaded;
    ::Engine::Event<> noFailed;
    IFirebaseRemoteConfig::Parameters noParameters;
};

}  // namespace Halvern::Firebase
