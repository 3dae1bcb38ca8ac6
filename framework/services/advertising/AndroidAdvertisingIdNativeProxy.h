#pragma once

#include <memory>
#include <string>

#include "device/android/EngineProxyListener.h"

namespace Halvern::AdvertisingId {

class AdvertisingIdService;

/// The listener of one advertising-identifier question: takes the library's answer on the library's thread and
/// hands it to the main thread before anything else runs; there it builds the `AdvertisingIdInfo` and gives it to
/// the service that asked. An answer for a service that no longer exists (a framework restart) is dropped.
class AndroidAdvertisingIdNativeProxy final : public Device::Android::EngineProxyListener {
public:
    /// Make the listener of a question asked by `service`.
    explicit AndroidAdvertisingIdNativeProxy(std::weak_ptr<AdvertisingIdService> service);

    /// Post the answer to the main thread (run at once when already there). Any thread.
    void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                   const std::string& errorMessage) override;

private:
    std::weak_ptr<AdvertisingIdService> service;
};

}  // namespace Halvern::AdvertisingId
