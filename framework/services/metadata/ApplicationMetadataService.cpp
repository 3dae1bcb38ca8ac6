/*
 * Reads the store identifier and the configuration node at start, then works out each address when
 * it is asked for, so a change to the node shows in the next answer. Both address getters run
 * through one lookup: the node's general address first, then a matching language row in its place,
 * then the mobile suffix. Without a node the address part is empty.
 */
#include "framework/services/metadata/ApplicationMetadataService.h"

#include <utility>

#include "engine/Application.h"
#include "framework/core/Core.h"
#include "framework/core/config/Config.h"
#include "framework/services/locale/SystemLocaleProvider.h"

namespace Halvern::Metadata {

namespace {

// Touches only the bytes A to Z; others, such as those of multi-byte characters, pass through
// unchanged. "DE" becomes "de".
std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

void ApplicationMetadataService::OnInitialize()
{
    storeApplicationIdentifier = ::Engine::Application::identifier();
    // Without a configuration, a node that was set earlier stays in place.
    if (auto config = Core::Config()) {
        node = config->GetDeserializedPropertyTree<Configuration::ApplicationMetadataConfigNode>(
            Configuration::ApplicationMetadataConfigNode::kKey);
    }
}

void ApplicationMetadataService::SetConfigNode(std::shared_ptr<Configuration::ApplicationMetadataConfigNode> value)
{
    node = std::move(value);
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool shouldGetMobileView) const
{
    return GetUrl(Address::PrivacyPolicy, shouldGetMobileView);
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool shouldGetMobileView) const
{
    return GetUrl(Address::TermsOfService, shouldGetMobileView);
}

std::string ApplicationMetadataService::GetUrl(Address address, bool shouldGetMobileView) const
{
    std::string url;
    if (node) {
        // Generic, because the node and a language row are different types that share these two
        // member names.
        auto pick = [address](const auto& holder) {
            return address == Address::PrivacyPolicy ? holder.privacyPolicyUrl : holder.termsOfServiceUrl;
        };
        url = pick(*node);
        if (!node->localizedUrls.empty()) {
            // Codes are ASCII, so the invariant lower case is the ASCII one.
            const std::string language = AsciiLower(SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName());
            // The first matching row wins, even when its address is empty: the general address
            // does not come back then.
            for (const auto& row : node->localizedUrls) {
                if (row && AsciiLower(row->isoLanguageCode) == language) {
                    url = pick(*row);
                    break;
                }
            }
        }
    }
    if (shouldGetMobileView) url += MobileViewUrlSuffix;
    return url;
}

}  // namespace Halvern::Metadata
