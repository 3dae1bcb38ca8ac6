/*
 * Drives the loader that hands the configuration's node to a logger, from no configuration at all
 * to patches made while eight threads log. UseConfig sets the static source that the loader reads,
 * a Logger built with the loader takes its output, filter and categories from the node, and Patch
 * then changes that node under the living logger. The steps need this order: source, logger,
 * patch. Tests that log through Log or HALVERN_LOG also install their logger with ScopedBackend,
 * and the lines written are read back from the test engine.
 */
#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/logging/Logger.h"
#include "framework/core/logging/LoggerOutputInitializer.h"
#include "tests/framework/core/logger_configurator/ConfiguratorFixture.h"
#include "tests/framework/core/logging/LoggingFakes.h"

// Call sites of the threads that log while the configuration is patched.
namespace ConfiguratorTests::Hot {
// With categories taken from the call site, this one yields ConfiguratorTests,
// ConfiguratorTests.Hot, ConfiguratorTests.Hot.Worker and ConfiguratorTests.Hot.Worker.Run. The
// namespace is what lets a patch filter the cold lines and leave these alone.
struct Worker {
    static void Run(int round) { HALVERN_LOG.InfoFormat("hot info {0}", round); }
};
}  // namespace ConfiguratorTests::Hot
namespace ConfiguratorTests::Cold {
// Shares its type and method name with the hot worker, so the namespace alone tells their
// categories apart. Warn and Fail add the severities on either side of the category filter of 4:
// the first is dropped, the second kept.
struct Worker {
    static void Run(int round) { HALVERN_LOG.InfoFormat("cold info {0}", round); }
    static void Warn() { HALVERN_LOG.Warning("cold warning"); }
    static void Fail() { HALVERN_LOG.Error("cold error"); }
};
}  // namespace ConfiguratorTests::Cold

namespace {

using ConfiguratorTests::WithNode;
using Engine::LogType;
using Halvern::Log;
using Halvern::FilteredLogger::Logger;
using Halvern::FilteredLogger::LoggerOutputInitializer;
using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorConfigNode;
using Halvern::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader;

/// The shipped release settings: warnings and errors to the engine console, categories from the call site.
const std::string kReleaseNode = WithNode(R"({"releaseBuildFilterSettings": {
    "outputType": "Halvern.FilteredLogger.EngineConsoleOutput", "typeFilter": 6, "autogenerateCategories": true}})");

class LoggerConfiguratorOutputLoaderTest : public ConfiguratorTests::ConfiguratorFixture {
protected:
    // Built before the test body calls UseConfig, so the loader has to look the source up when it
    // loads, not when it is constructed.
    std::shared_ptr<LoggerConfiguratorOutputLoader> loader = std::make_shared<LoggerConfiguratorOutputLoader>();
};

TEST_F(LoggerConfiguratorOutputLoaderTest, WithoutAConfigurationTheLoggerKeepsItsBuiltInOutput)
{
    // No UseConfig here, so no source is set: the loader answers null and the logger goes on
    // without it.
    EXPECT_EQ(loader->Load(), nullptr);
    EXPECT_FALSE(loader->AutogenerateCategories());
    Logger logger{{loader}};
    EXPECT_EQ(logger.OutputConfigurations().front(), logger.BuiltInOutputConfiguration());
}

TEST_F(LoggerConfiguratorOutputLoaderTest, TheLoggerFindsThisLoaderInTheRegistry)
{
    const LoggerOutputInitializer::LoaderList found = LoggerOutputInitializer::FindLoaders();
    // The list holds pointers to the loader interface and may contain other loaders, so the cast
    // looks for one of this type at any position.
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const auto& each) {
        return dynamic_cast<LoggerConfiguratorOutputLoader*>(each.get()) != nullptr;
    }));
}

TEST_F(LoggerConfiguratorOutputLoaderTest, ReleaseSettingsWriteWarningsButNoInfo)
{
    UseConfig(kReleaseNode);
    Logger logger{{loader}};
    EXPECT_EQ(loader->Load(), config->GetConfigNode<LoggerConfiguratorConfigNode>());  // the configuration's own
    EXPECT_EQ(LoggerConfiguratorOutputLoader::ConfigNode(), config->GetConfigNode<LoggerConfiguratorConfigNode>());
    EXPECT_TRUE(logger.AutogenerateCategories());
    // From here the static Log calls go to this logger, whose filter of 6 (2 + 4) leaves out Info
    // (1).
    LoggingTests::ScopedBackend installed(logger);
    Log::Info("release info");
    Log::Warning("release warning");
    EXPECT_FALSE(engine.Log().Contains(LogType::Log, "release info"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning, "release warning"));
}

TEST_F(LoggerConfiguratorOutputLoaderTest, DuplicateCategoriesOfTheNodeAreReportedUnderItsTypeName)
{
    // Both entries are named Game and differ in their filter, so the name alone makes a duplicate.
    UseConfig(WithNode(R"({"customCategories": [{"category": "Game"}, {"category": "Game", "logTypeFilter": 4}]})"));
    Logger logger{{loader}};
    // The report is written while the logger is built, before anything is logged. The whole list
    // is compared, so a second warning would fail the test, and Game is named once although it
    // occurs twice.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Output config 'Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode' contains duplicate "
                  "categories:\nGame\nFirst found category will be used and duplicates will be removed. Remove "
                  "duplicates from config to get rid of this warning."});
}

TEST_F(LoggerConfiguratorOutputLoaderTest, ABadOutputTypeFromAPatchKeepsLoggingAndTheRestOfThePatch)
{
    UseConfig(kReleaseNode);
    Logger logger{{loader}};
    LoggingTests::ScopedBackend installed(logger);
    // The type name cannot be resolved, but the flag beside it is valid. The logger has to skip
    // the configuration with an error, and the flag must still arrive.
    Patch(WithNode(R"({"releaseBuildFilterSettings": {"outputType": "Game.NoSuchOutput",
                                                       "autogenerateCategories": false}})"));
    EXPECT_TRUE(engine.Log().Contains(
        LogType::Error,
        "Output config 'Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode' names no "
        "output type and is skipped."))
        << engine.Log().Dump();
    EXPECT_FALSE(loader->AutogenerateCategories());  // the patch went on past the bad value
    // The release filter of 6 would drop this Info line, so its arrival shows that the built-in
    // output has taken over.
    Log::Info("built-in output again");
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "built-in output again"));

    // Names just the output type. The filter of 6 still stands from the first configuration, so
    // Info is dropped once the configuration is usable again.
    Patch(WithNode(R"({"releaseBuildFilterSettings": {"outputType": "Halvern.FilteredLogger.EngineConsoleOutput"}})"));
    Log::Info("release again");
    EXPECT_FALSE(engine.Log().Contains(LogType::Log, "release again"));
}

// Patches of the filter and of the categories take effect while eight threads log. No state in between may let a
// cold info line through: the release filter drops it, and so does the category patched in before the filter opens.
TEST_F(LoggerConfiguratorOutputLoaderTest, PatchesTakeEffectWhileThreadsLog)
{
    UseConfig(kReleaseNode);
    Logger logger{{loader}};
    LoggingTests::ScopedBackend installed(logger);

    // The threads hold both flags by reference, so the joins below must come before these go out
    // of scope.
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // `i` is captured by value because the loop goes on changing it while the threads run.
        // Even numbers log hot lines and odd ones cold lines, four threads each.
        threads.emplace_back([&stop, &started, i] {
            for (int round = 0; !stop.load(); ++round) {
                if (i % 2 == 0) {
                    ConfiguratorTests::Hot::Worker::Run(round);
                } else {
                    ConfiguratorTests::Cold::Worker::Run(round);
                }
                // Counted once per thread and after its first line, so 8 means that each thread
                // has logged.
                if (round == 0) ++started;
                std::this_thread::yield();
            }
        });
    }
    while (started.load() < 8)  // every thread logs before the first patch
        std::this_thread::yield();
    // Must come before the filter first opens to 7. In the reverse order a cold Info line could
    // pass between the two patches.
    Patch(WithNode(R"({"customCategories": [{"category": "ConfiguratorTests.Cold", "logTypeFilter": 4}]})"));
    // Even rounds open the filter to 7 (1 + 2 + 4) and odd rounds close it to 6. Round 19 closes
    // it, so the patch after the loop opens it for the final checks.
    for (int round = 0; round < 20; ++round)
        Patch(WithNode(round % 2 == 0 ? R"({"releaseBuildFilterSettings": {"typeFilter": 7}})"
                                      : R"({"releaseBuildFilterSettings": {"typeFilter": 6}})"));
    Patch(WithNode(R"({"releaseBuildFilterSettings": {"typeFilter": 7}})"));
    stop.store(true);
    for (std::thread& thread : threads)
        thread.join();

    // Read after the joins, when no thread can add lines. How many hot lines got through depends
    // on timing, so only the cold ones are checked.
    for (const std::string& line : engine.Log().Messages(LogType::Log))
        ASSERT_FALSE(line.starts_with("cold info")) << line;
    // Drops the threads' lines, so that the exact comparisons below see just the four calls that
    // follow. The threads count up from 0, so -1 marks a line as new.
    engine.Log().Clear();
    ConfiguratorTests::Hot::Worker::Run(-1);
    ConfiguratorTests::Cold::Worker::Run(-1);
    ConfiguratorTests::Cold::Worker::Warn();
    ConfiguratorTests::Cold::Worker::Fail();
    EXPECT_EQ(engine.Log().Messages(LogType::Log), std::vector<std::string>{"hot info -1"});
    EXPECT_TRUE(engine.Log().Messages(LogType::Warning).empty());
    EXPECT_EQ(engine.Log().Messages(LogType::Error), std::vector<std::string>{"cold error"});
}

}  // namespace
