#pragma once

#include <memory>

#include "device/android/EngineProxyListener.h"

namespace Device::Android {

/// The framework's advertising-identifier library over the device's play services: asked for the identifier, it
/// answers later, exactly once per question, on a thread of its own.
class IAdvertisingIdLibrary {
public:
    virtual ~IAdvertisingIdLibrary() = default;

    /// Start a question; `listener` gets exactly one `AdvertisingIdInfoReceived`, on a worker thread. The library
    /// keeps the listener until it has answered. Any thread.
    virtual void FetchAdvertisingIdInfo(std::shared_ptr<EngineProxyListener> listener) = 0;
};

}  // namespace Device::Android
