/*
 * Puts the remote-configuration client behind a service: events, state queries and fetches go to
 * `client`, and without one they fall back to the service's own members, false or no action. The
 * constructor already looks for the client, so listeners can reach its events before the start.
 * `OnInitialize` looks again if that failed, then starts it.
 */
#include "framework/core/firebase/FirebaseRemoteConfigService.h"

#include <exception>

#include "framework/core/Log.h"
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"

namespace Halvern::Firebase {

FirebaseRemoteConfigService::FirebaseRemoteConfigService()
{
    try {
        client = FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
    } catch (const std::exception&) {
        // Reported by the start, which fails without a client.
    }
}

void FirebaseRemoteConfigService::OnInitialize()
{
    // A client found by the constructor is kept, so listeners already attached to its events hear
    // from the one started here.
    if (!client) client = FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();  // raises without one
    client->Initialize();
}

void FirebaseRemoteConfigService::OnDeinitialize()
{
    if (client) client->Deinitialize();
}

::Engine::Event<>& FirebaseRemoteConfigService::FirebaseRemoteConfigInitializedSuccessful()
{
    return client ? client->FirebaseRemoteConfigInitializedSuccessful() : noInitialized;
}

::Engine::Event<const IFirebaseRemoteConfig::Parameters&>& FirebaseRemoteConfigService::RemoteConfigLoadingSucceeded()
{
    return client ? client->RemoteConfigLoadingSucceeded() : noLoaded;
}

::Engine::Event<>& FirebaseRemoteConfigService::RemoteConfigLoadingFailed()
{
    return client ? client->RemoteConfigLoadingFailed() : noFailed;
}

bool FirebaseRemoteConfigService::IsRemoteConfigInitialized() const
{
    return client && client->IsRemoteConfigInitialized();
}

bool FirebaseRemoteConfigService::IsRemoteConfigLoaded() const
{
    return client && client->IsRemoteConfigLoaded();
}

const IFirebaseRemoteConfig::Parameters& FirebaseRemoteConfigService::RemoteConfig() const
{
    // The result is a reference, so the fallback is a member; a temporary would be gone when the
    // caller reads it.
    return client ? client->RemoteConfig() : noParameters;
}

void FirebaseRemoteConfigService::FetchRemoteConfig()
{
    if (client) client->FetchRemoteConfig();
}

}  // namespace Halvern::Firebase
