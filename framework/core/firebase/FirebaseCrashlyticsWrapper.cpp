/*
 * Passes both calls to the `ClientSlot` for `IFirebaseCrashlytics`, so this class keeps no state
 * of its own and supplies only the message for a missing implementation.
 */
#include "framework/core/firebase/FirebaseCrashlyticsWrapper.h"

#include <utility>

#include "framework/core/firebase/internal/ClientSlot.h"

namespace Halvern::Firebase {

std::shared_ptr<IFirebaseCrashlytics> FirebaseCrashlyticsWrapper::FirebaseCrashlytics()
{
    return internal::ClientSlot<IFirebaseCrashlytics>::Get("No Firebase Crashlytics implementation found.");
}

void FirebaseCrashlyticsWrapper::SetFirebaseCrashlytics(std::shared_ptr<IFirebaseCrashlytics> client)
{
    internal::ClientSlot<IFirebaseCrashlytics>::Set(std::move(client));
}

}  // namespace Halvern::Firebase
