/*
 * Checks how the metadata service picks its privacy-policy and terms addresses, and how its config
 * node upgrades a stored endpoint. The fixture hands one node to the service and keeps its own
 * pointer, so a test edits the node and reads the effect through the service. The device language
 * lives in the static SystemLocaleProvider, which the address cases set before reading and the
 * fixture resets afterwards.
 */
#include "framework/services/metadata/ApplicationMetadataService.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/services/locale/SystemLocaleProvider.h"
#include "framework/services/metadata/configuration/ApplicationMetadataConfigNode.h"

namespace {

using Halvern::Metadata::ApplicationMetadataService;
using Halvern::Metadata::RegionInfo;
using Halvern::Metadata::SystemLocaleProvider;
using Halvern::Metadata::Configuration::ApplicationMetadataConfigNode;
using Halvern::Metadata::Configuration::LocalizedPrivacyPolicyUrls;

std::shared_ptr<LocalizedPrivacyPolicyUrls> Row(std::string code, std::string privacy, std::string terms)
{
    auto row = std::make_shared<LocalizedPrivacyPolicyUrls>();
    row->isoLanguageCode = std::move(code);
    row->privacyPolicyUrl = std::move(privacy);
    row->termsOfServiceUrl = std::move(terms);
    return row;
}

struct UrlCase {
    const char* name;
    const char* deviceLanguage;
    const char* rowCode;  // null: no rows
    const char* privacy;  // expected privacy-policy address
    const char* terms;    // expected terms address
};

class ApplicationMetadataServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        node->privacyPolicyUrl = "https://h/privacy";
        node->termsOfServiceUrl = "https://h/terms";
        service->SetConfigNode(node);
    }
    // The provider's state outlives the fixture, so without this reset the language of one case
    // would carry over into the next test.
    void TearDown() override { SystemLocaleProvider::Reset(); }

    // Culture and region stay fixed, so the language is the one input that varies between cases.
    // The result of TryCreate is dereferenced directly, so the region code given here must be one
    // it accepts.
    static void DeviceSpeaks(const std::string& language)
    {
        SystemLocaleProvider::Initialize(Device::Android::DeviceLocale{language, ""},
                                         Halvern::Localization::CultureInfo::InvariantCulture(),
                                         *RegionInfo::TryCreate("US"));
    }

    std::shared_ptr<ApplicationMetadataConfigNode> node = std::make_shared<ApplicationMetadataConfigNode>();
    std::shared_ptr<ApplicationMetadataService> service = std::make_shared<ApplicationMetadataService>();
};

class ApplicationMetadataUrlTest : public ApplicationMetadataServiceTest,
                                   public testing::WithParamInterface<UrlCase> {};

TEST_P(ApplicationMetadataUrlTest, AddressFollowsTheDeviceLanguage)
{
    const UrlCase& row = GetParam();
    if (row.rowCode != nullptr) {
        // Placed ahead of the case's own row, so a lookup that merely took the first entry would
        // return the unused address and fail. For the device speaking fr it also shows that fr-x
        // does not count as a match.
        node->localizedUrls.push_back(Row("fr-x", "https://h/fr-unused", "https://h/fr-unused"));  // no match
        node->localizedUrls.push_back(Row(row.rowCode, "https://h/de/privacy", "https://h/de/terms"));
    }
    DeviceSpeaks(row.deviceLanguage);
    EXPECT_EQ(service->GetPrivacyPolicyUrl(), row.privacy);
    EXPECT_EQ(service->GetTermsOfServiceUrl(), row.terms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationMetadataUrlTest,
    testing::Values(UrlCase{"GermanRow", "de", "de", "https://h/de/privacy", "https://h/de/terms"},
                    UrlCase{"UpperCaseRow", "de", "DE", "https://h/de/privacy", "https://h/de/terms"},
                    UrlCase{"FrenchDeviceGetsDefault", "fr", "de", "https://h/privacy", "https://h/terms"},
                    UrlCase{"NoRowsGetDefault", "de", nullptr, "https://h/privacy", "https://h/terms"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationMetadataServiceTest, MobileViewAppendsTheSuffixDirectly)
{
    // The service sees this edit because it shares the node. The suffix is joined on as plain
    // text, whatever the address already contains.
    node->termsOfServiceUrl = "https://h/terms?lang=de";
    EXPECT_EQ(service->GetTermsOfServiceUrl(true), "https://h/terms?lang=de?layout=mobile");
    EXPECT_EQ(service->GetPrivacyPolicyUrl(true), "https://h/privacy?layout=mobile");
    // An empty address gets no special treatment: with true the bare suffix comes back, with false
    // the empty string.
    node->privacyPolicyUrl.clear();
    EXPECT_EQ(service->GetPrivacyPolicyUrl(true), "?layout=mobile");
    EXPECT_EQ(service->GetPrivacyPolicyUrl(false), "");
}

TEST(ApplicationMetadataConfigNodeTest, UpgradeReplacesOnlyTheFormerEndpoint)
{
    ApplicationMetadataConfigNode node;
    // The return value tells whether the node was changed: false for a fresh node and for a custom
    // address, true once the former address is replaced.
    EXPECT_FALSE(node.UpgradeVersion());
    node.advertisingAttributionReportEndpoint = "https://example.org/own";
    EXPECT_FALSE(node.UpgradeVersion());
    EXPECT_EQ(node.advertisingAttributionReportEndpoint, "https://example.org/own");
    node.advertisingAttributionReportEndpoint =
        std::string(ApplicationMetadataConfigNode::kFormerAttributionReportEndpoint);
    EXPECT_TRUE(node.UpgradeVersion());
    EXPECT_EQ(node.advertisingAttributionReportEndpoint, ApplicationMetadataConfigNode::kAttributionReportEndpoint);
}

}  // namespace
