#pragma once

#include <memory>

#include "device/ISocialSdk.h"

namespace Device {

/// Holds the social SDK of the running engine: the desktop stand-in, created on first use, or one a test set.
/// Kept until the engine shuts down (one engine run is one launch). Main thread.
class SocialSdk {
public:
    SocialSdk() = delete;

    /// Return the SDK, creating the desktop stand-in on first use.
    [[nodiscard]] static std::shared_ptr<ISocialSdk> Get();
    /// Use `sdk` from now on (for tests); null makes the next `Get` create the desktop stand-in again.
    static void Set(std::shared_ptr<ISocialSdk> sdk);
};

}  // namespace Device
