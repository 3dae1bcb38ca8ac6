#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "device/android/IAdvertisingIdLibrary.h"

namespace Device::Android {

/// The desktop stand-in of the advertising-identifier library: the device's identifier is a random GUID made on
/// the first question and kept in the preference store, and the user's limit-ad-tracking switch is a preference
/// too (off unless set). Both are read when the question is asked; the answer comes on a worker thread, as the
/// play-services callback does, so the receiver's hand-over to the main thread is always exercised.
class DesktopAdvertisingId final : public IAdvertisingIdLibrary {
public:
    /// The preference holding the identifier's text.
    static constexpr std::string_view kIdPreference = "device_advertising_id";
    /// The preference holding the limit-ad-tracking switch (1 on, 0 off).
    static constexpr std::string_view kLimitAdTrackingPreference = "device_limit_ad_tracking";

    /// Set the device's limit-ad-tracking switch, kept in the preference store. Main thread.
    static void SetLimitAdTracking(bool enabled);
    /// Return the device's identifier, making and keeping a new one when none (or no valid one) is stored. Main
    /// thread.
    [[nodiscard]] static std::string DeviceAdvertisingId();

    /// Read the identifier and the switch, then answer `listener` on a new worker thread. A null listener is
    /// ignored. Main thread (the preference store's facade).
    void FetchAdvertisingIdInfo(std::shared_ptr<EngineProxyListener> listener) override;
};

}  // namespace Device::Android
