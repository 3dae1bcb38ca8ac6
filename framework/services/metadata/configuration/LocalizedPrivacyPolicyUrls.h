#pragma once

#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Metadata::Configuration {

/// The policy addresses of one device language.
class LocalizedPrivacyPolicyUrls : public Object {
    HALVERN_OBJECT(LocalizedPrivacyPolicyUrls)

    std::string isoLanguageCode;    ///< Two-letter ISO 639-1 code ("de"), matched in any letter case.
    std::string privacyPolicyUrl;   ///< The privacy-policy address of that language.
    std::string termsOfServiceUrl;  ///< The terms-of-service address of that language.
};

}  // namespace Halvern::Metadata::Configuration
