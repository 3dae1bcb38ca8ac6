/*
 * Pins how the logger configurator's node turns configuration JSON into a severity filter, an
 * output type and a list of categories. Each test hands its JSON to UseConfig, asks the resulting
 * configuration for the node and checks the values derived from it. The node belongs to the
 * configuration, so a test can keep the pointer, patch the configuration and read the new values
 * through the same pointer.
 */
#include "framework/core/logger_configurator/LoggerConfiguratorConfigNode.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/logging/EngineConsoleOutput.h"
#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeOf.h"
#include "tests/framework/core/logger_configurator/ConfiguratorFixture.h"

namespace ConfiguratorTests {

/// An output registered with a former name, as a renamed output type is.
class RenamedOutput : public Halvern::FilteredLogger::EngineConsoleOutput {
    HALVERN_OBJECT(RenamedOutput)
};

}  // namespace ConfiguratorTests

namespace {

using ConfiguratorTests::WithNode;
using Halvern::TypeOf;
using Halvern::FilteredLogger::CategoryConfig;
using Halvern::FilteredLogger::EngineConsoleOutput;
using Halvern::FilteredLogger::Severity;
using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorConfigNode;

// Reduces categories to their names in list order, so that one vector comparison checks their
// count, order and spelling.
std::vector<std::string> Names(const std::vector<CategoryConfig>& categories)
{
    std::vector<std::string> names;
    for (const CategoryConfig& category : categories)
        names.push_back(category.category);
    return names;
}

class LoggerConfiguratorConfigNodeTest : public ConfiguratorTests::ConfiguratorFixture {
protected:
    // Needs UseConfig to have run: until then `config` is null and this would dereference it.
    std::shared_ptr<LoggerConfiguratorConfigNode> Node()
    {
        return config->GetConfigNode<LoggerConfiguratorConfigNode>();
    }
};

TEST_F(LoggerConfiguratorConfigNodeTest, AnAbsentNodeGivesTheReleaseDefaults)
{
    // The text has no node key, yet the configuration still hands out a node, filled with the
    // defaults checked below.
    UseConfig("{}");
    const auto node = Node();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->TypeFilter(), Severity::Warning | Severity::Error);
    EXPECT_EQ(node->OutputProviderType(), &TypeOf<EngineConsoleOutput>());
    EXPECT_TRUE(node->DisableBuiltInOutput());
    EXPECT_TRUE(node->CurrentBuildSettings().autogenerateCategories);
    // An engaged but empty list differs from no list at all. The check is fatal because the next
    // line dereferences the optional.
    ASSERT_TRUE(node->Categories().has_value());
    EXPECT_TRUE(node->Categories()->empty());
}

TEST_F(LoggerConfiguratorConfigNodeTest, ReadsTheReleaseSettingsAndEveryCategoryInOrder)
{
    // Severity filters are bit sums: 1 is Info, 2 is Warning and 4 is Error, so 6 means warnings
    // and errors. The development filter of 1 differs from the release one of 4, which shows which
    // block was read.
    UseConfig(WithNode(R"({
        "releaseBuildFilterSettings": {"outputType": "Halvern.FilteredLogger.ConsoleOutput", "typeFilter": 4,
                                       "autogenerateCategories": false},
        "devBuildFilterSettings": {"typeFilter": 1},
        "predefinedCategories": {"name": "Predefined Categories", "categories": [{"category": "Halvern"}]},
        "customCategories": [{"category": "Game.Trade", "logTypeFilter": 6, "minimumPriority": 2}],
        "groupedCategories": [
            {"name": "Shop", "categories": [{"category": "Game.Shop"}, {"category": "Game.Shop.Pay"}]},
            {"name": "Cards", "categories": [{"category": "Game.Cards"}]}]})"));
    const auto node = Node();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->TypeFilter(), Severity::Error);  // the release settings, never the development ones
    EXPECT_EQ(node->OutputProviderType()->FullName(), "Halvern.FilteredLogger.ConsoleOutput");
    EXPECT_FALSE(node->CurrentBuildSettings().autogenerateCategories);
    const std::vector<CategoryConfig> categories = node->Categories().value();
    // Predefined categories come first, then the custom ones, then each group's in the order of
    // the groups. The group names "Shop" and "Cards" do not become categories.
    EXPECT_EQ(Names(categories),
              (std::vector<std::string>{"Halvern", "Game.Trade", "Game.Shop", "Game.Shop.Pay", "Game.Cards"}));
    // Index 1 is Game.Trade, because the one predefined category stands before it.
    EXPECT_EQ(categories[1].logTypeFilter, Severity::Warning | Severity::Error);
    EXPECT_EQ(categories[1].minimumPriority, 2u);
}

TEST_F(LoggerConfiguratorConfigNodeTest, AnOutputTypeResolvesUnderItsFormerNameAndAnUnknownOneToNone)
{
    // The attribute is what links the old name to the type: the type is registered as
    // ConfiguratorTests.RenamedOutput, while the JSON below uses just ConfiguratorTests.OldOutput.
    Halvern::Utility::ReflectionUtility::RegisterModule("configurator_tests", [](Halvern::TypeRegistrar& types) {
        types.Add<ConfiguratorTests::RenamedOutput>("ConfiguratorTests.RenamedOutput")
            .Base<EngineConsoleOutput>()
            .Attribute(Halvern::FormerlyKnownAsAttribute("ConfiguratorTests.OldOutput"));
    });
    UseConfig(WithNode(R"({"releaseBuildFilterSettings": {"outputType": "ConfiguratorTests.OldOutput"}})"));
    const auto node = Node();
    EXPECT_EQ(node->OutputProviderType(), &TypeOf<ConfiguratorTests::RenamedOutput>());

    // The field is changed after a type was already resolved from it. The next call must look the
    // new text up and answer null, not repeat the earlier type.
    node->releaseBuildFilterSettings->outputType = "ConfiguratorTests.NoSuchOutput";
    EXPECT_EQ(node->OutputProviderType(), nullptr);
    // The reverse direction: setting a type writes its full registered name into the text field,
    // over the unknown name.
    node->releaseBuildFilterSettings->SetOutputProviderType(&TypeOf<EngineConsoleOutput>());
    EXPECT_EQ(node->releaseBuildFilterSettings->outputType, "Halvern.FilteredLogger.EngineConsoleOutput");
}

TEST_F(LoggerConfiguratorConfigNodeTest, APatchMakesTheCategoriesBeReadAgain)
{
    UseConfig(WithNode(R"({"customCategories": [{"category": "Game.Trade"}]})"));
    const auto node = Node();
    // Read before the clear below, so that there is a kept list for the clear to leave alone.
    ASSERT_EQ(Names(node->Categories().value()), std::vector<std::string>{"Game.Trade"});
    node->customCategories.clear();  // a change outside a patch: the categories read before are kept
    EXPECT_EQ(Names(node->Categories().value()), std::vector<std::string>{"Game.Trade"});

    // The patch writes into the node already held here. Game.Trade disappears from the result, so
    // the kept list was rebuilt from the fields, not extended.
    Patch(WithNode(R"({"customCategories": [{"category": "Game.Shop", "logTypeFilter": 4}]})"));
    const std::vector<CategoryConfig> categories = node->Categories().value();
    EXPECT_EQ(Names(categories), std::vector<std::string>{"Game.Shop"});
    EXPECT_EQ(categories[0].logTypeFilter, Severity::Error);
}

}  // namespace
