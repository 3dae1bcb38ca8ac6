/*
 * Checks that the loader and the service hand out the very node of the framework's configuration.
 * A launch supplies the JSON, ConfigTools becomes the loader's source, and one Load fetches the
 * node that the later checks compare by pointer.
 */
#include "framework/core/logger_configurator/LoggerConfiguratorService.h"

#include <memory>

#include <gtest/gtest.h>

#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace CoreTests {
namespace {

using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorConfigNode;
using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader;
using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorService;

// The filter of 4 differs from the default of 6, so reading 4 back shows that this text was used.
constexpr const char* kConfig =
    R"({"Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode":{"releaseBuildFilterSettings":)"
    R"({"typeFilter":4}}})";

TEST(LoggerConfiguratorService, LoaderPointedAtTheConfigToolsHandsOutTheFrameworkConfigurationsNode)
{
    FrameworkLaunch launch(kConfig);
    Halvern::Config::ConfigTools::UseAsLoggerConfigSource();
    LoggerConfiguratorOutputLoader loader;  // the program's logger keeps its own; this one only reads
    const auto loaded = std::dynamic_pointer_cast<LoggerConfiguratorConfigNode>(loader.Load());
    // The source is static, so it is cleared before the first fatal check: a failure there leaves
    // the test at once and would carry the source into later tests.
    LoggerConfiguratorOutputLoader::SetConfigSource({});
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, Halvern::Config::ConfigTools::LoadConfig()->GetConfigNode<LoggerConfiguratorConfigNode>());
    EXPECT_EQ(static_cast<int>(loaded->TypeFilter()), 4);

    LoggerConfiguratorService service;
    bool succeeded = false;
    // Added before Initialize, because success is announced during that call.
    service.AddInitializationSucceeded(Engine::MakeDelegate<>([&succeeded] { succeeded = true; }));
    service.Initialize();
    EXPECT_TRUE(succeeded);  // at once: the logger does not wait for the service
    EXPECT_EQ(service.LoggerOutputConfig(), loaded);
}

}  // namespace
}  // namespace CoreTests
