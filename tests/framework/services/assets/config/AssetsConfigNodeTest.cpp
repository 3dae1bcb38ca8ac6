/*
 * Reads asset configuration from JSON and checks how a resource, a variant and its server are
 * picked from it. The node finds a resource by identifier, the resource picks a variant by name or
 * from a list of defaults, and the node supplies the variant's own server or the common one.
 * CombineUri then joins that server's URL to the variant's path. Names that do not match and an
 * empty server URL raise AssetsArgumentError, and the tests compare its exact text.
 */
#include "framework/services/assets/config/AssetsConfigNode.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/json/Json.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "framework/services/assets/AssetsArgumentError.h"
#include "framework/services/assets/AssetsUtility.h"
#include "framework/services/assets/config/AssetsResource.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Assets::AssetsArgumentError;
using Halvern::Assets::AssetsUtility;
using Halvern::Assets::Config::AssetsConfigNode;
using Halvern::Assets::Config::AssetsResource;
using Halvern::Assets::Config::AssetsResourceVariant;
using Halvern::Serialization::Json::Json;

// The message of the argument error `call` raises, or "<no error>".
template <class F>
std::string ErrorOf(F&& call)
{
    // Other exception types are not caught here, so they fail the test instead of passing as a
    // message.
    try {
        (void)call();
    } catch (const AssetsArgumentError& error) {
        return error.what();
    }
    return "<no error>";
}

class AssetsConfigNodeTest : public testing::Test {
protected:
    AssetsConfigNodeTest()
    {
        Halvern::RegisterCoreTypes();
        Halvern::RegisterFrameworkServicesTypes();
    }

    std::shared_ptr<AssetsConfigNode> Read(const std::string& text)
    {
        auto node = Json::DeserializeFromString<AssetsConfigNode>(text);
        // This check is not fatal: a logged error fails the test, but the node is still returned.
        // Warnings are not counted.
        EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
        return node;
    }

    Engine::TestEngine engine;
};

// icons has variants but no default one, and intro has just a default one, so the two take
// different ways through GetVariant. Of the icons variants, high alone brings its own server.
constexpr const char* kTwoResources = R"({
    "serverConfig": {"url": "http://assets.test/"},
    "resources": [
        {"identifier": "icons",
         "variants": [{"identifier": "low", "serverRelativePath": "icons/low.bundle"},
                      {"identifier": "high", "customServerConfig": {"url": "http://cdn.test"}}]},
        {"identifier": "intro", "defaultVariant": {"serverRelativePath": "intro.png", "requiredVersion": 3}},
        null
    ]})";

TEST_F(AssetsConfigNodeTest, ShippedNodeReadsWithItsSettings)
{
    const std::optional<std::string> text = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(text.has_value());
    const auto tree = Json::GetPropertyTreeFromJson(*text);
    const auto node = Json::DeserializeFromPropertyTree<AssetsConfigNode>(tree->GetPropertyTree("CoreAssets"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(engine.Log().Count(LogType::Error) + engine.Log().Count(LogType::Warning), 0u) << engine.Log().Dump();
    EXPECT_EQ(node->timeout, 60000);
    EXPECT_EQ(node->temporaryResourcesRetention, 7);
    EXPECT_EQ(node->serverConfig.url, "");
    EXPECT_TRUE(node->resources.empty());
}

TEST_F(AssetsConfigNodeTest, VariantOrderOfTheConfigurationDecides)
{
    const auto node = Read(kTwoResources);
    ASSERT_EQ(node->resources.size(), 2u);  // the null is dropped
    const auto icons = node->FindResource("icons");
    // The caller's list says which variants are acceptable, not which is preferred: low wins
    // because the configuration lists it first. A name that matches nothing, such as medium below,
    // is passed over.
    EXPECT_EQ(icons->GetVariant(std::vector<std::string>{"high", "low"})->identifier, "low");
    EXPECT_EQ(icons->GetVariant(std::vector<std::string>{"medium", "high"})->identifier, "high");
    // Pointers are compared: the lookup returns the configured object itself and not a copy.
    EXPECT_EQ(icons->GetVariant(std::string_view("high")), icons->variants[1]);
}

TEST_F(AssetsConfigNodeTest, ResourceWithoutVariantsIgnoresTheDefaults)
{
    const auto intro = Read(kTwoResources)->FindResource("intro");
    // Neither an empty list nor a name that matches nothing raises an error here, unlike for
    // icons, because the default variant is the one choice.
    for (const std::vector<std::string>& defaults : {std::vector<std::string>{}, std::vector<std::string>{"low"}}) {
        const auto variant = intro->GetVariant(defaults);
        ASSERT_EQ(variant, intro->defaultVariant);
        EXPECT_EQ(variant->requiredVersion, 3u);
    }
    EXPECT_EQ(intro->GetVariants(), std::vector<std::shared_ptr<AssetsResourceVariant>>{intro->defaultVariant});
}

// Identifiers are case-sensitive, so Icons does not find icons. The last message belongs to a
// resource that has variants, none of which is in the list of defaults.
TEST_F(AssetsConfigNodeTest, UnknownNamesRaiseTheExactMessages)
{
    const auto node = Read(kTwoResources);
    const auto icons = node->FindResource("icons");
    EXPECT_EQ(ErrorOf([&] { return node->FindResource("Icons"); }),
              "Could not find resource named \"Icons\" in Assets config.");
    EXPECT_EQ(ErrorOf([&] { return icons->GetVariant(std::string_view("medium")); }),
              "Variant with identifier \"medium\" does not exist in \"icons\" resource.");
    EXPECT_EQ(ErrorOf([&] { return icons->GetVariant(std::vector<std::string>{"medium"}); }),
              "Resource with identifier \"icons\" contains at least one variant. None from default variants were "
              "found. Use GetVariant with variantName instead.");
}

TEST_F(AssetsConfigNodeTest, EmptyCustomServerFallsBackToTheNodes)
{
    const auto node = Read(kTwoResources);
    const auto icons = node->FindResource("icons");
    // The low variant sets no server of its own and so gets the node's.
    EXPECT_EQ(node->GetServerConfig(*icons->variants[0]).url, "http://assets.test/");
    EXPECT_EQ(node->GetServerConfig(*icons->variants[1]).url, "http://cdn.test");
    EXPECT_EQ(AssetsUtility::CombineUri(node->GetServerConfig(*icons->variants[0]).url,
                                        icons->variants[0]->serverRelativePath),
              "http://assets.test/icons/low.bundle");
}

TEST_F(AssetsConfigNodeTest, RetentionIsComputedOnceInSeconds)
{
    const auto node = Read(R"({"temporaryResourcesRetention": 2147483647})");
    // The product is taken in 64 bits, because 2147483647 days are 185,542,587,100,800 seconds,
    // far above the 32-bit range. The call stands before the change below, so that the span has
    // been computed by then.
    EXPECT_EQ(node->TemporaryResourcesRetentionTimeSpan().count(), std::int64_t{2147483647} * 86400);
    node->temporaryResourcesRetention = 1;  // a later patch does not change the kept span
    EXPECT_EQ(node->TemporaryResourcesRetentionTimeSpan().count(), std::int64_t{2147483647} * 86400);
}

struct UriCase {
    const char* name;
    const char* baseUri;
    const char* relativeUri;
    const char* expected;  // the address, or the error's message
};

class CombineUriTest : public testing::TestWithParam<UriCase> {};

TEST_P(CombineUriTest, JoinsWithOneSlash)
{
    const UriCase& row = GetParam();
    std::string result;
    // Address and error message end up in the same string, so one table covers both outcomes.
    try {
        result = AssetsUtility::CombineUri(row.baseUri, row.relativeUri);
    } catch (const AssetsArgumentError& error) {
        result = error.what();
    }
    EXPECT_EQ(result, row.expected);
}

// Slashes at the seam are trimmed and one is put back: two after the server and one before the
// path leave one. An empty path still ends in that slash, and an empty server raises an error
// instead of giving a relative address.
INSTANTIATE_TEST_SUITE_P(Table, CombineUriTest,
                         testing::Values(UriCase{"SlashesOnBothSides", "http://h//", "/a", "http://h/a"},
                                         UriCase{"NoSlashes", "http://h", "a", "http://h/a"},
                                         UriCase{"EmptyPath", "http://h/", "", "http://h/"},
                                         UriCase{"EmptyServer", "", "a", "Server url cannot be empty."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
