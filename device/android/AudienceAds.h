#pragma once

#include <memory>

#include "device/android/IAudienceAds.h"

namespace Device::Android {

/// Holds the audience-ads settings of the running engine: the desktop ones (`DesktopAudienceAds`, made on first use)
/// or ones a test set. Kept until the engine shuts down. Main thread.
class AudienceAds {
public:
    AudienceAds() = delete;

    /// Return the settings, making the desktop ones on first use.
    [[nodiscard]] static std::shared_ptr<IAudienceAds> Get();
    /// Use `settings` from now on (for tests); null makes the next `Get` make the desktop ones again.
    static void Set(std::shared_ptr<IAudienceAds> settings);
};

}  // namespace Device::Android
