/*
 * Checks that typed nodes can be had from a configuration both without data and with it. The first
 * test goes through the registered node types and creates each from its defaults; the second reads
 * one framework node from JSON. Both register the test types and start an engine before they make
 * a Config.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/JsonConfigNode.h"
#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/json/Json.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "tests/framework/core/config/ConfigTestTypes.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::TypeInfo;
using Halvern::TypeOf;
using Halvern::Utility::ReflectionUtility;

// Asks for the two base types separately and joins the answers. Nothing removes duplicates, so a
// type found under both bases would simply be checked twice.
std::vector<const TypeInfo*> AllNodeTypes()
{
    std::vector<const TypeInfo*> types = ReflectionUtility::GetInheritingTypes(TypeOf<Halvern::Config::ConfigNode>());
    const std::vector<const TypeInfo*> jsonNodes =
        ReflectionUtility::GetInheritingTypes(TypeOf<Halvern::Config::JsonConfigNode>());
    types.insert(types.end(), jsonNodes.begin(), jsonNodes.end());
    return types;
}

// A typed node is never none: every concrete node type must make its defaults by itself.
TEST(ConfigTypesTest, EveryRegisteredNodeTypeHasAParameterlessFactory)
{
    ConfigTests::RegisterTestTypes();
    Engine::TestEngine engine;
    Halvern::Config::Config config;
    const std::vector<const TypeInfo*> types = AllNodeTypes();
    ASSERT_GE(types.size(), 3u);  // at least the framework's own and the tests' nodes
    for (const TypeInfo* type : types) {
        ASSERT_TRUE(type->HasFactory()) << type->FullName();
        const std::shared_ptr<Halvern::Object> node = ReflectionUtility::CreateInstance(type);
        ASSERT_NE(node, nullptr) << type->FullName();
        // Type descriptions are compared by address: the factory must make exactly the registered
        // type, not one of its bases.
        EXPECT_EQ(&node->GetTypeInfo(), type);
        // The configuration was given no data, so the path leads nowhere and the node has to come
        // from the type's defaults. The type name in the path gives each type a path of its own.
        EXPECT_NE(config.GetDeserializedPropertyTree(*type, "absent/" + type->FullName()), nullptr) << type->FullName();
    }
}

TEST(ConfigTypesTest, TheServicesFacadeNodeReadsItsServiceTypes)
{
    ConfigTests::RegisterTestTypes();
    Engine::TestEngine engine;
    const auto parsed = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"servicesFacade":{"waitForRemoteConfig":true,"servicesConfig":{"localizationServiceType":"L"},)"
        R"("ignoredInitializationFailureTypes":["A","B"]}})");
    Halvern::Config::Config config(*parsed);

    const auto node = config.GetDeserializedPropertyTree<Halvern::Config::ServicesFacadeConfigNode>("servicesFacade");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->waitForRemoteConfig);
    // The JSON does not mention this field, so the value true is the node's default surviving the
    // read.
    EXPECT_TRUE(node->initializeCoreAutomatically);
    EXPECT_EQ(node->servicesConfig.localizationServiceType, "L");
    EXPECT_EQ(node->ignoredInitializationFailureTypes, (std::vector<std::string>{"A", "B"}));
    // Reading the section as a node leaves the plain properties in place, so the same value can
    // still be reached by path.
    EXPECT_EQ(config.GetProperty("servicesFacade/servicesConfig/localizationServiceType")->Value(), "L");
}

}  // namespace
