/*
 * Brings the library's answer over to the main thread, builds an `AdvertisingIdInfo` from it and
 * hands that to the service, provided the service still exists.
 */
#include "framework/services/advertising/AndroidAdvertisingIdNativeProxy.h"

#include <utility>

#include "framework/core/Log.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/advertising/AdvertisingIdService.h"

namespace Halvern::AdvertisingId {

AndroidAdvertisingIdNativeProxy::AndroidAdvertisingIdNativeProxy(std::weak_ptr<AdvertisingIdService> service)
    : service(std::move(service))
{
}

// The posted lambda takes copies of both strings and of the weak pointer, since it may run after
// this call has returned and its references, or this listener, are gone.
void AndroidAdvertisingIdNativeProxy::AdvertisingIdInfoReceived(bool isLimitAdTrackingEnabled, const std::string& id,
                                                                const std::string& errorMessage)
{
    // Everything the answer reaches (waiting askings, the status event and its scene-object listeners) is
    // main-thread code without locks, so nothing runs here on the library's thread.
    Utility::ThreadUtility::ExecuteOnMainThread([target = service, isLimitAdTrackingEnabled, id, errorMessage] {
        HALVERN_LOG.InfoFormat("{0}::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: {1} id: {2} errorMessage: {3}",
                               "AndroidAdvertisingIdNativeProxy", isLimitAdTrackingEnabled ? "True" : "False", id,
                               errorMessage);
        // Locked here and not when posting: a service destroyed in between is noticed, and a
        // living one stays alive until its handler returns.
        auto asking = target.lock();
        if (!asking) return;
        auto info = std::make_shared<AdvertisingIdInfo>();
        info->IsSupported = true;
        info->Id = id;
        info->ConsentStatus =
            isLimitAdTrackingEnabled ? Privacy::ConsentStatus::Denied : Privacy::ConsentStatus::Granted;
        info->ErrorMessage = errorMessage;
        asking->OnAdvertisingIdInfoReceived(std::move(info));
    });
}

}  // namespace Halvern::AdvertisingId
