#pragma once

#include <memory>

#include "framework/core/firebase/IFirebaseCrashlytics.h"

namespace Halvern::Firebase {

/// Finds the device's crash-reporting client: the first registered type implementing `IFirebaseCrashlytics`, created on
/// first use and kept for the engine run. Main thread.
class FirebaseCrashlyticsWrapper {
public:
    FirebaseCrashlyticsWrapper() = delete;

    /// Return the client, creating it on first use; raises `InvalidOperationError` "No Firebase Crashlytics
    /// implementation found." when no implementation is registered.
    [[nodiscard]] static std::shared_ptr<IFirebaseCrashlytics> FirebaseCrashlytics();
    /// Use `client` from now on (for tests); null finds one again on next use.
    static void SetFirebaseCrashlytics(std::shared_ptr<IFirebaseCrashlytics> client);
};

}  // namespace Halvern::Firebase
