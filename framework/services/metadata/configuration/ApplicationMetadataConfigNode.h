#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/IVersionedConfigNode.h"
#include "framework/services/metadata/configuration/LocalizedPrivacyPolicyUrls.h"

namespace Halvern::Metadata::Configuration {

/// The application's store and policy facts, under "core_applicationMetadata". Remote patches may change the
/// addresses, so whoever opens them checks their scheme. Main thread.
class ApplicationMetadataConfigNode : public Config::ConfigNode, public Config::IVersionedConfigNode {
    HALVERN_OBJECT(ApplicationMetadataConfigNode)

    static constexpr std::string_view kKey = "core_applicationMetadata";  ///< The node's key.
    /// The attribution-report endpoint that new nodes carry.
    static constexpr std::string_view kAttributionReportEndpoint = "https://attribution.halvern.net/report";
    /// The endpoint that older configurations carry; `UpgradeVersion` replaces it.
    static constexpr std::string_view kFormerAttributionReportEndpoint = "https://ads.halvern.net/attribution";

    std::int32_t companyIndex = 0;  ///< Carried in the node; nothing reads it.
    std::string termsOfServiceUrl;  ///< The terms address when no language row matches.
    std::string privacyPolicyUrl;   ///< The privacy-policy address when no language row matches.
    std::vector<std::shared_ptr<LocalizedPrivacyPolicyUrls>> localizedUrls;  ///< Addresses per language, in order.
    /// Carried in the node; nothing reads it.
    std::string advertisingAttributionReportEndpoint = std::string(kAttributionReportEndpoint);
    std::string appStoreId;  ///< Carried in the node; nothing reads it.

    /// Return "core_applicationMetadata".
    [[nodiscard]] std::string Key() const override { return std::string(kKey); }
    /// Replace the former attribution endpoint by the current one; return whether it did.
    bool UpgradeVersion() override;
};

}  // namespace Halvern::Metadata::Configuration
