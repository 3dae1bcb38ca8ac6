#pragma once

#include <memory>

#include "device/IMediationSdk.h"

namespace Device {

/// Holds the ad-mediation SDK of the running engine, as the network's engine plug-in holds its agent: the desktop
/// stand-in, created on first use, or one a test set. Kept until the engine shuts down (one engine run is one
/// launch). Main thread.
class MediationSdk {
public:
    MediationSdk() = delete;

    /// Return the SDK, creating the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<IMediationSdk> Get();
    /// Use `sdk` from now on (for tests); null makes the next `Get` create the desktop stand-in again.
    static void Set(std::shared_ptr<IMediationSdk> sdk);
};

}  // namespace Device
