/*
 * Hands out one shared client from a slot keyed by the interface type, so repeated calls get the
 * same object until it is replaced or dropped.
 */
#include "framework/core/firebase/FirebaseRemoteConfigWrapper.h"

#include <utility>

#include "framework/core/firebase/internal/ClientSlot.h"

namespace Halvern::Firebase {

std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()
{
    return internal::ClientSlot<IFirebaseRemoteConfig>::Get("No Firebase Remote Config implementation found.");
}

void FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(std::shared_ptr<IFirebaseRemoteConfig> client)
{
    internal::ClientSlot<IFirebaseRemoteConfig>::Set(std::move(client));
}

}  // namespace Halvern::Firebase
