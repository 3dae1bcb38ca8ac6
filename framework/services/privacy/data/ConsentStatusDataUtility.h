#pragma once

#include <string>

#include "framework/services/privacy/ConsentType.h"

namespace Halvern::Privacy::Data {

/// What the consent status stores share.
class ConsentStatusDataUtility {
public:
    ConsentStatusDataUtility() = delete;

    /// Return the key a single type's status is stored under: "consent_status_" followed by the type's name.
    [[nodiscard]] static std::string GetConsentStatusPrefKey(ConsentType consentType)
    {
        return "consent_status_" + ToString(consentType);
    }
};

}  // namespace Halvern::Privacy::Data
