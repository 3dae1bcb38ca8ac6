#pragma once

#include <string>

#include "framework/core/services/ICoreService.h"

namespace Halvern::Metadata {

/// The application's store identifier and its policy addresses for the device language. Identifying; reached
/// through `Core::GetService`. Main thread.
class IApplicationMetadataService : public virtual ICoreService {
public:
    /// Return the application identifier the engine reports (the package name), read at start; "" before.
    [[nodiscard]] virtual const std::string& StoreApplicationIdentifier() const = 0;
    /// Return `GetPrivacyPolicyUrl(false)`.
    [[nodiscard]] virtual std::string GetPrivacyPolicyUrl() const = 0;
    /// Return the privacy-policy address for the device language, followed by "?layout=mobile" when
    /// `shouldGetMobileView` is set (also when the address is empty or has a query already).
    [[nodiscard]] virtual std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const = 0;
    /// Return `GetTermsOfServiceUrl(false)`.
    [[nodiscard]] virtual std::string GetTermsOfServiceUrl() const = 0;
    /// Return the terms-of-service address for the device language, with the mobile suffix as above.
    [[nodiscard]] virtual std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const = 0;
};

}  // namespace Halvern::Metadata
