/*
 * Starts each question to the Android library with its own listener, which refers back to this
 * service weakly, so an open question does not keep the service alive.
 */
#include "framework/services/advertising/AndroidAdvertisingIdService.h"

#include <memory>

#include "device/android/GoogleAdvertisingId.h"
#include "framework/core/Log.h"
#include "framework/services/advertising/AndroidAdvertisingIdNativeProxy.h"

namespace Halvern::AdvertisingId {

void AndroidAdvertisingIdService::FetchAdvertisingIdInfo()
{
    HALVERN_LOG.InfoFormat("{0}::FetchAdvertisingIdInfo", ClassName());
    Device::Android::GoogleAdvertisingId::fetchAdvertisingIdInfo(
        std::make_shared<AndroidAdvertisingIdNativeProxy>(weak_from_this()));
}

}  // namespace Halvern::AdvertisingId
