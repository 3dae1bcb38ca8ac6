#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "framework/core/firebase/IFirebase.h"
#include "framework/core/firebase/IFirebaseRemoteConfig.h"
#include "framework/core/initialization/IRemoteConfigHandler.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::Initialization {

/// The remote-configuration handler over the device's remote-configuration client; awaitable.
///
/// It fetches the parameters once per start and applies the one named "core_firebaseRemoteConfig/coreDiffKey"
/// as a permanent patch. Waiting ("servicesFacade/waitForRemoteConfig"), it starts the clients itself and calls
/// back after the fetch's outcome, before any service exists; otherwise it fetches once the framework start has
/// succeeded and the patch updates the live nodes. The client ends every start and fetch within its own
/// time-out, so an offline launch goes on unpatched. Constructing it takes both clients from their wrappers and
/// fails, as the framework start then does, when one has no implementation. Main thread.
class FirebaseRemoteConfigHandler : public Object, public IRemoteConfigHandler {
    HALVERN_OBJECT(FirebaseRemoteConfigHandler)

    /// Take both clients; raises `InvalidOperationError` when either has no implementation.
    FirebaseRemoteConfigHandler();
    FirebaseRemoteConfigHandler(const FirebaseRemoteConfigHandler&) = delete;
    FirebaseRemoteConfigHandler& operator=(const FirebaseRemoteConfigHandler&) = delete;
    /// Leave every event followed.
    ~FirebaseRemoteConfigHandler() override;

    /// Return true: the start may wait for the first patch.
    [[nodiscard]] bool IsAwaitable() const override { return true; }
    /// Read the settings and start fetching (see the class comment). An empty diff key while waiting raises
    /// `InvalidOperationError` "Core remote config key is empty in Firebase Remote Config Config Node. Cannot
    /// download remote diff."; not waiting, it is logged as a warning and `configDownloaded` runs at once.
    void Initialize(std::function<void()> configDownloaded) override;
    /// Leave every event followed; call `done` when given.
    void Deinitialize(std::function<void()> done) override;

private:
    void Fetch();
    void OnLoadingSucceeded(const Firebase::IFirebaseRemoteConfig::Parameters& parameters);
    void OnLoadingFailed();
    void LeaveOutcomeEvents();
    void Complete();

    std::string coreDiffKey;
    std::function<void()> coreConfigPatchingCompletedCallback;
    std::shared_ptr<Firebase::IFirebase> firebase;
    std::shared_ptr<Firebase::IFirebaseRemoteConfig> firebaseRemoteConfig;
    // Handlers with identity, so each is left exactly as it was added.
    ::Engine::Delegate<> fetchStep;
    ::Engine::Delegate<const Firebase::IFirebaseRemoteConfig::Parameters&> loadingSucceeded;
    ::Engine::Delegate<> loadingFailed;
};

}  // namespace Halvern::Initialization
