#pragma once

#include "engine/Event.h"
#include "framework/core/firebase/IFirebaseRemoteConfig.h"
#include "framework/core/services/ICoreService.h"

namespace Halvern::Firebase {

/// The framework's remote-configuration service (identifying; its failure fails the framework start): the
/// remote-configuration client's state and events, seen through the framework. Main thread.
class IFirebaseRemoteConfigService : public virtual ICoreService {
public:
    /// Raised when the client has started.
    [[nodiscard]] virtual ::Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    /// Raised after each successful fetch with the downloaded parameters.
    [[nodiscard]] virtual ::Engine::Event<const IFirebaseRemoteConfig::Parameters&>& RemoteConfigLoadingSucceeded() = 0;
    /// Raised when a fetch failed or timed out.
    [[nodiscard]] virtual ::Engine::Event<>& RemoteConfigLoadingFailed() = 0;
    /// Return whether the client's start has finished.
    [[nodiscard]] virtual bool IsRemoteConfigInitialized() const = 0;
    /// Return whether a fetched configuration is available.
    [[nodiscard]] virtual bool IsRemoteConfigLoaded() const = 0;
    /// Return the parameters of the last successful fetch.
    [[nodiscard]] virtual const IFirebaseRemoteConfig::Parameters& RemoteConfig() const = 0;
    /// Start a fetch; the outcome arrives by the events.
    virtual void FetchRemoteConfig() = 0;
};

}  // namespace Halvern::Firebase
