/*
 * Checks how the cross-promotion settings are read from JSON: what a text leaves out keeps its
 * default, even inside a nested unit, while an explicit null removes that unit's settings. The
 * types are registered once for the suite, and each test then reads its own text.
 */
#include "monetization/crosspromo/configuration/CrossPromoConfigNode.h"

#include <memory>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/json/Json.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "monetization/crosspromo/CrossPromoTypes.h"

namespace {

using Halvern::CrossPromo::CrossPromoConfigNode;
using Halvern::CrossPromo::EmbeddedSquareBehaviourOnClick;
using Halvern::Serialization::Json::Json;

class CrossPromoConfigNodeTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite, so the types are registered before any
        // text is read.
        Halvern::RegisterCoreTypes();
        Halvern::RegisterFrameworkServicesTypes();
        Halvern::CrossPromo::RegisterCrossPromoTypes();
    }
};

// Defaults hold field by field: the banner takes 4 from the text yet keeps its placement
// "default", and the square reads 2 as Hide but keeps its own advance count of 2. The rewarded
// unit is not in the text at all and still exists, with a count of 1.
TEST_F(CrossPromoConfigNodeTest, ValuesMissingFromTheTextKeepTheirDefaults)
{
    const auto node = Json::DeserializeFromString<CrossPromoConfigNode>(
        R"({"waterfallsSource":"Ns.Source","bannerConfiguration":{"adsDownloadedInAdvance":4},)"
        R"("embeddedSquareConfiguration":{"behaviourOnClick":2},"maximumConcurrentDownloads":5})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->waterfallsSource, "Ns.Source");
    ASSERT_NE(node->bannerConfiguration, nullptr);
    EXPECT_EQ(node->bannerConfiguration->adsDownloadedInAdvance, 4);
    EXPECT_EQ(node->bannerConfiguration->defaultPlacementIdentifier, "default");
    ASSERT_NE(node->embeddedSquareConfiguration, nullptr);
    EXPECT_EQ(node->embeddedSquareConfiguration->behaviourOnClick, EmbeddedSquareBehaviourOnClick::Hide);
    EXPECT_EQ(node->embeddedSquareConfiguration->adsDownloadedInAdvance, 2);
    ASSERT_NE(node->rewardedConfiguration, nullptr);
    EXPECT_EQ(node->rewardedConfiguration->adsDownloadedInAdvance, 1);
    EXPECT_EQ(node->maximumConcurrentDownloads, 5);
    EXPECT_EQ(node->storeWebHost, "play.google.com");
}

// Null differs from absent: the interstitial pointer ends up null, while the banner, not
// mentioned, keeps its default object. Code that reads a unit's settings must therefore allow for
// null.
TEST_F(CrossPromoConfigNodeTest, AUnitSetToNullHasNoSettings)
{
    const auto node = Json::DeserializeFromString<CrossPromoConfigNode>(
        R"({"interstitialConfiguration":null,"storeWebHost":"store.test"})");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->interstitialConfiguration, nullptr);
    EXPECT_NE(node->bannerConfiguration, nullptr);
    EXPECT_EQ(node->storeWebHost, "store.test");
}

}  // namespace
