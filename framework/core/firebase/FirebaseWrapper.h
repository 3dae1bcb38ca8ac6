#pragma once

#include <memory>

#include "framework/core/firebase/IFirebase.h"

namespace Halvern::Firebase {

/// Finds the device's analytics client: the first registered type implementing `IFirebase`, created on
/// first use and kept for the engine run. Main thread.
class FirebaseWrapper {
public:
    FirebaseWrapper() = delete;

    /// Return the client, creating it on first use; raises `InvalidOperationError` "No Firebase implementation found."
    /// when no implementation is registered.
    [[nodiscard]] static std::shared_ptr<IFirebase> Firebase();
    /// Use `client` from now on (for tests); null finds one again on next use.
    static void SetFirebase(std::shared_ptr<IFirebase> client);
};

}  // namespace Halvern::Firebase
