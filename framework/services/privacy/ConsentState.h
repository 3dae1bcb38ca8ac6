#pragma once

#include "framework/services/privacy/ConsentStatus.h"
#include "framework/services/privacy/ConsentType.h"

namespace Halvern::Privacy {

/// The status of one single consent type, as a view is shown it and gives it back.
struct ConsentState {
    ConsentType consentType = ConsentType::None;           ///< One single type.
    ConsentStatus consentStatus = ConsentStatus::Unknown;  ///< Its status.

    friend bool operator==(const ConsentState&, const ConsentState&) = default;
};

}  // namespace Halvern::Privacy
