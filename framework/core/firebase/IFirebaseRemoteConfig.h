#pragma once

#include <map>
#include <string>

#include "engine/Event.h"

namespace Halvern::Firebase {

/// The remote-configuration client: the bridge to the device's remote-configuration SDK.
///
/// The framework creates the first registered implementation (`FirebaseRemoteConfigWrapper`) and calls it from
/// the main thread. Every `Initialize` ends with `FirebaseRemoteConfigInitializedSuccessful` (a second call raises
/// it again once started), and every `FetchRemoteConfig` with exactly one of `RemoteConfigLoadingSucceeded` and
/// `RemoteConfigLoadingFailed`, within the client's own time-out: an offline device gets the failure, never
/// silence. Events are raised on the main thread, never inside the call that asked for them.
class IFirebaseRemoteConfig {
public:
    /// The downloaded parameters: name to text value.
    using Parameters = std::map<std::string, std::string>;

    virtual ~IFirebaseRemoteConfig() = default;

    /// Raised when the client has started; `IsRemoteConfigInitialized` is already true.
    [[nodiscard]] virtual Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    /// Raised after each successful fetch with the downloaded parameters; `RemoteConfig` already holds them.
    [[nodiscard]] virtual Engine::Event<const Parameters&>& RemoteConfigLoadingSucceeded() = 0;
    /// Raised when a fetch failed or timed out.
    [[nodiscard]] virtual Engine::Event<>& RemoteConfigLoadingFailed() = 0;

    /// Start the client; ends with `FirebaseRemoteConfigInitializedSuccessful`. A second call does no harm.
    virtual void Initialize() = 0;
    /// Stop the client; a fetch in flight then reports nothing.
    virtual void Deinitialize() = 0;
    /// Start a fetch; ends with one of the two loading events.
    virtual void FetchRemoteConfig() = 0;
    /// Return whether the client's start has finished.
    [[nodiscard]] virtual bool IsRemoteConfigInitialized() const = 0;
    /// Return whether a fetched configuration is available.
    [[nodiscard]] virtual bool IsRemoteConfigLoaded() const = 0;
    /// Return whether the client has been started and not stopped.
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// Return the parameters of the last successful fetch (empty before one).
    [[nodiscard]] virtual const Parameters& RemoteConfig() const = 0;
};

}  // namespace Halvern::Firebase
