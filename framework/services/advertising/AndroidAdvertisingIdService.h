#pragma once

#include "framework/services/advertising/AdvertisingIdService.h"

namespace Halvern::AdvertisingId {

/// The advertising-identifier service of an Android device: asks the framework's Android library
/// ("com.halvern.gaid.GoogleAdvertisingId") with a new `AndroidAdvertisingIdNativeProxy` per question. Main thread.
class AndroidAdvertisingIdService : public AdvertisingIdService {
    HALVERN_OBJECT(AndroidAdvertisingIdService)

protected:
    /// Call the library's `fetchAdvertisingIdInfo` with a new listener bound to this service.
    void FetchAdvertisingIdInfo() override;
};

}  // namespace Halvern::AdvertisingId
