#pragma once

#include <memory>

#include "framework/core/firebase/IFirebaseRemoteConfig.h"

namespace Halvern::Firebase {

/// Finds the device's remote-configuration client: the first registered type implementing `IFirebaseRemoteConfig`,
/// created on first use and kept for the engine run. Main thread.
class FirebaseRemoteConfigWrapper {
public:
    FirebaseRemoteConfigWrapper() = delete;

    /// Return the client, creating it on first use; raises `InvalidOperationError` "No Firebase Remote Config
    /// implementation found." when no implementation is registered.
    [[nodiscard]] static std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfig();
    /// Use `client` from now on (for tests); null finds one again on next use.
    static void SetFirebaseRemoteConfig(std::shared_ptr<IFirebaseRemoteConfig> client);
};

}  // namespace Halvern::Firebase
