/*
 * Reads the shipped configuration through its loader and checks that the stored hash fits the
 * text, that each listed node deserializes quietly, and that chosen settings hold their expected
 * values. The fixture registers types and the hash, then drops the cached configuration, so each
 * test loads afresh. The parameterised suite builds on the same fixture and adds a key and a type
 * name per case. The platform test reads its resource directly, without the configuration.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/hash/ConfigHash.h"
#include "engine/Resources.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/config/DiagnosticsConfig.h"
#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/initialization/FirebaseRemoteConfigConfigNode.h"
#include "framework/core/initialization/PluginsRemoteHandlerConfig.h"
#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/utility/CryptographyUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Config::ConfigTools;

class ShippedContent : public testing::Test {
protected:
    // The engine member is constructed before this body runs, so registration happens with an
    // engine already in place.
    ShippedContent()
    {
        // Nodes are looked up by type name through reflection, so the types are registered before
        // any test asks for one.
        Halvern::RegisterCoreTypes();
        Halvern::Data::Config::ConfigHash::Register();
        // The cache belongs to ConfigTools, not to the fixture, so it would otherwise carry over
        // from an earlier test in the same process.
        ConfigTools::ResetConfigCache();
    }

    Engine::TestEngine engine;
};

TEST_F(ShippedContent, BuildHashIsTheDigestOfThePackedBytes)
{
    const std::optional<std::string> text = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(text.has_value());
    // Must hold before front() is called, which is undefined on an empty string.
    ASSERT_FALSE(text->empty());
    EXPECT_EQ(text->front(), '{');  // UTF-8 without a byte-order mark
    // The digest covers the text exactly as loaded, so even a whitespace edit to the configuration
    // needs a new stored hash.
    EXPECT_EQ(ConfigTools::GetConfigHash(), Halvern::Utility::CryptographyUtility::MD5(*text));
    ASSERT_TRUE(ConfigTools::LoadConfigText().has_value());
    EXPECT_TRUE(ConfigTools::IsConfigFileUnchanged());
}

TEST_F(ShippedContent, PlatformIsAndroid)
{
    // Comparing whole optionals makes an absent resource fail as a mismatch instead of being
    // dereferenced; the text must be exactly one character, with no trailing newline.
    EXPECT_EQ(Engine::Resources::LoadText("Core/BuildDefines/platformInfo"), std::optional<std::string>("3"));
}

// Every top-level node of the shipped configuration, by key and node type.
struct NodeCase {
    const char* key;
    // The full dotted name handed to the reflection lookup; it need not resemble the key.
    const char* typeName;
};

// WithParamInterface adds only the parameter, because ShippedContent already brings in
// testing::Test; TestWithParam would add a second copy of that base.
class ShippedNode : public ShippedContent, public testing::WithParamInterface<NodeCase> {};

TEST_P(ShippedNode, ReadsWithoutErrors)
{
    const auto config = ConfigTools::LoadConfig();
    ASSERT_TRUE(config->ContainsPropertyTreeKey(GetParam().key));
    const Halvern::TypeInfo* type = Halvern::Utility::ReflectionUtility::GetType(GetParam().typeName);
    ASSERT_NE(type, nullptr) << GetParam().typeName;
    // Cleared after the load and the type lookup, so the counts below cover only this node's
    // deserialization. A node that comes back non-null still fails if reading it logged a warning.
    engine.Log().Clear();
    EXPECT_NE(config->GetDeserializedPropertyTree(*type, GetParam().key), nullptr);
    EXPECT_EQ(engine.Log().Count(LogType::Error) + engine.Log().Count(LogType::Warning), 0u) << engine.Log().Dump();
}

// A node is checked only if it has a row here, so one added to the configuration needs its own.
INSTANTIATE_TEST_SUITE_P(
    Table, ShippedNode,
    testing::Values(NodeCase{"servicesFacade", "Halvern.Config.ServicesFacadeConfigNode"},
                    NodeCase{"diagnostics", "Halvern.Config.DiagnosticsConfig"},
                    NodeCase{"core_firebaseRemoteConfig", "Halvern.Initialization.FirebaseRemoteConfigConfigNode"},
                    NodeCase{"PluginsRemoteHandlerConfig", "Halvern.Initialization.PluginsRemoteHandlerConfig"},
                    NodeCase{"Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode",
                             "Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode"},
                    NodeCase{"activityConfig", "Halvern.ActivityConfig"},
                    NodeCase{"inputConfig", "Halvern.Input.InputConfig"}),
    [](const auto& info) {
        // GoogleTest rejects dots in test names and advises against underscores, so
        // core_firebaseRemoteConfig becomes corefirebaseRemoteConfig. Names must stay unique, so
        // two keys may not differ in those characters alone.
        std::string name = info.param.key;
        std::erase(name, '.');
        std::erase(name, '_');
        return name;
    });

TEST_F(ShippedContent, NodesCarryTheShippedSettings)
{
    const auto config = ConfigTools::LoadConfig();
    using Halvern::Config::ServicesFacadeConfigNode;
    const auto facade = config->GetConfigNode<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::kKey);
    EXPECT_TRUE(facade->initializeCoreAutomatically);
    // The handler is stored as text, so renaming the class in code leaves this value as it was.
    EXPECT_EQ(facade->remoteConfigHandlerTypeName, "Halvern.Initialization.FirebaseRemoteConfigHandler");
    EXPECT_FALSE(facade->waitForRemoteConfig);
    EXPECT_TRUE(facade->ignoredInitializationFailureTypes.empty());
    using Halvern::Config::DiagnosticsConfig;
    EXPECT_TRUE(config->GetConfigNode<DiagnosticsConfig>(DiagnosticsConfig::kKey)->throwExceptions);
    using Halvern::Initialization::FirebaseRemoteConfigConfigNode;
    EXPECT_EQ(config->GetConfigNode<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::kKey)->coreDiffKey,
              "CORE_CONFIG_DIFF");
    using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorConfigNode;
    // Fetched without a key, unlike the nodes above; in the table this node's key is the same as
    // its full type name.
    const auto logger = config->GetConfigNode<LoggerConfiguratorConfigNode>();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->releaseBuildFilterSettings->outputType, "Halvern.FilteredLogger.EngineConsoleOutput");
    EXPECT_EQ(static_cast<int>(logger->releaseBuildFilterSettings->typeFilter), 6);
    EXPECT_TRUE(logger->releaseBuildFilterSettings->autogenerateCategories);
}

}  // namespace
