#pragma once

#include <memory>
#include <string_view>

#include "device/android/EngineProxyListener.h"
#include "device/android/IAdvertisingIdLibrary.h"

namespace Device::Android {

/// The static call of the Android runtime class "com.halvern.gaid.GoogleAdvertisingId", forwarded to the library
/// this device has: the desktop one (`DesktopAdvertisingId`, made on first use) unless a test installed another.
class GoogleAdvertisingId {
public:
    /// The Android runtime class this call stands for.
    static constexpr std::string_view kClassName = "com.halvern.gaid.GoogleAdvertisingId";

    GoogleAdvertisingId() = delete;

    /// Forward to the installed library's `FetchAdvertisingIdInfo`. Any thread.
    static void fetchAdvertisingIdInfo(std::shared_ptr<EngineProxyListener> listener);

    /// Install the library the call goes to (null: the desktop one again). An installation made while the engine
    /// runs is undone when the engine shuts down. Main thread.
    static void SetImplementation(std::shared_ptr<IAdvertisingIdLibrary> library);
    /// Return the installed library, making the desktop one when none is installed. Any thread.
    [[nodiscard]] static std::shared_ptr<IAdvertisingIdLibrary> Implementation();
};

}  // namespace Device::Android
