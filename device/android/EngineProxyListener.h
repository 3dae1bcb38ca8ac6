#pragma once

#include <string>

namespace Device::Android {

/// The Android runtime interface "com.halvern.gaid.engineproxy.EngineProxyListener": what the advertising-identifier
/// library calls back with its answer. Called once per question, on a thread of the library's (never the main
/// thread), so an implementation hands the answer to the main thread itself.
class EngineProxyListener {
public:
    virtual ~EngineProxyListener() = default;

    /// Take the answer: whether the user limited ad tracking, the identifier, and an error text ("" for none).
    virtual void AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                           const std::string& errorMessage) = 0;
};

}  // namespace Device::Android
