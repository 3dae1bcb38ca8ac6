#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/services/CoreService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/metadata/configuration/ApplicationMetadataConfigNode.h"

namespace Halvern::Metadata {

/// The framework's metadata service: the store identifier from the engine and the policy addresses of the node
/// "core_applicationMetadata", chosen by the device language (`SystemLocaleProvider`). It keeps the live node, so
/// configuration patches reach it. Requires no service. Main thread.
class ApplicationMetadataService : public CoreService, public virtual IApplicationMetadataService {
    HALVERN_OBJECT(ApplicationMetadataService)

    /// Appended to an address for the mobile layout of the page.
    static constexpr std::string_view MobileViewUrlSuffix = "?layout=mobile";

    [[nodiscard]] const std::string& StoreApplicationIdentifier() const override { return storeApplicationIdentifier; }
    [[nodiscard]] std::string GetPrivacyPolicyUrl() const override { return GetPrivacyPolicyUrl(false); }
    [[nodiscard]] std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const override;
    [[nodiscard]] std::string GetTermsOfServiceUrl() const override { return GetTermsOfServiceUrl(false); }
    [[nodiscard]] std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const override;

    /// Use `node` in place of the configuration's (for tests and tools); null goes back to no node.
    void SetConfigNode(std::shared_ptr<Configuration::ApplicationMetadataConfigNode> node);

protected:
    /// Read the store identifier and the node.
    void OnInitialize() override;
    /// Nothing to stop.
    void OnDeinitialize() override {}

private:
    enum class Address { PrivacyPolicy, TermsOfService };
    [[nodiscard]] std::string GetUrl(Address address, bool shouldGetMobileView) const;

    std::shared_ptr<Configuration::ApplicationMetadataConfigNode> node;
    std::string storeApplicationIdentifier;
};

}  // namespace Halvern::Metadata
