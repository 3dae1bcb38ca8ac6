#pragma once

#include <string>

#include "framework/services/privacy/ConsentStatus.h"

namespace Halvern::AdvertisingId {

/// One answer of the platform about the advertising identifier. Shared, unchanged, by every caller that waited
/// for it.
struct AdvertisingIdInfo {
    bool IsSupported = false;  ///< Whether the platform has an advertising identifier.
    std::string Id;            ///< The identifier's text.
    /// `Denied` when the user limited ad tracking, else `Granted`.
    Privacy::ConsentStatus ConsentStatus = Privacy::ConsentStatus::Unknown;
    std::string ErrorMessage;  ///< The platform's error text; "" for none. Only logged.
};

}  // namespace Halvern::AdvertisingId
