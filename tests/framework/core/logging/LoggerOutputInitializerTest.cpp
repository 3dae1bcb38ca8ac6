/*
 * Checks how a logger takes output configurations from its loaders: while it is built, when a
 * loader reports a change, and when it is destroyed. The fake loader offers a configuration, an
 * autogenerate flag, a hook that runs during loading and a `changed` event. The Logger constructor
 * loads from each loader and subscribes to its event, and raising the event swaps the
 * configuration. Where one fails or is withdrawn, the built-in output is expected in its place.
 */
#include "framework/core/logging/LoggerOutputInitializer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Log.h"
#include "framework/core/logging/Logger.h"
#include "tests/framework/core/logging/LoggingFakes.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Priority;
using Halvern::FilteredLogger::Logger;
using Halvern::FilteredLogger::Severity;
using LoggingTests::FakeLoader;
using LoggingTests::FakeOutputConfig;
using LoggingTests::MakeReplacingConfig;

class LoggerOutputInitializerTest : public testing::Test {
protected:
    // Members are constructed before this body runs, so the engine already exists when the types
    // are registered.
    LoggerOutputInitializerTest() { LoggingTests::RegisterLoggingTestTypes(); }

    Engine::TestEngine engine;
};

TEST_F(LoggerOutputInitializerTest, LoadersThatLogOrFailWhileTheLoggerIsBuiltLeaveTheBuiltInOutput)
{
    auto logging = std::make_shared<FakeLoader>();
    // Starts as true, so the false checked below also shows that the hook ran.
    bool createdInsideLoad = true;
    // Logs through both entry points while no logger has been created yet. The messages must still
    // reach the engine's log.
    logging->onLoad = [&] {
        createdInsideLoad = Halvern::Log::IsCreated();
        Halvern::Log::Warning("reading the logger config");
        HALVERN_LOG.ErrorFormat("config node {0} missing", "logger");
    };
    auto failing = std::make_shared<FakeLoader>();
    failing->config = MakeReplacingConfig(Severity::Error);  // never reached
    failing->onLoad = [] { throw std::runtime_error("corrupt built-in config"); };

    Logger logger{{logging, failing}};
    EXPECT_FALSE(createdInsideLoad);
    EXPECT_TRUE(Halvern::Log::IsCreated());
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning, "reading the logger config"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Error, "config node logger missing"));
    EXPECT_TRUE(engine.Log().Contains(
        LogType::Error,
        "Logger output config loader 'LoggingTests.FakeLoader' failed and is skipped: corrupt built-in "
        "config"))
        << engine.Log().Dump();
    // The failing loader held an Error-only configuration that replaces the built-in output. This
    // Info line would be lost if the logger had taken it.
    logger.Log("after", Priority{}, Severity::Info);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "after"));
    EXPECT_EQ(logger.OutputConfigurations().size(), 1u);
}

struct AutogenerateCase {
    const char* name;
    int loaders;            // how many loaders
    int withConfig;         // how many of them return a configuration
    bool flagOfConfigured;  // the flag of those that do (the others say true)
    bool expected;
};

// Uses WithParamInterface because the base fixture already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class AutogenerateTest : public LoggerOutputInitializerTest, public testing::WithParamInterface<AutogenerateCase> {};

TEST_P(AutogenerateTest, FollowsTheLoadersThatReturnedAConfiguration)
{
    const AutogenerateCase& row = GetParam();
    std::vector<std::shared_ptr<Halvern::FilteredLogger::ILoggerOutputConfigLoader>> loaders;
    for (int i = 0; i < row.loaders; ++i) {
        auto loader = std::make_shared<FakeLoader>();
        // The first `withConfig` loaders get a configuration and the row's flag. In the row {2, 1,
        // false, false}, loader 0 is configured and says false while loader 1 has nothing and says
        // true; the expected false shows that loader 1 is not asked.
        if (i < row.withConfig) {
            loader->config = std::make_shared<FakeOutputConfig>();
            loader->autogenerate = row.flagOfConfigured;
        }
        loaders.push_back(loader);
    }
    Logger logger{loaders};
    EXPECT_EQ(logger.AutogenerateCategories(), row.expected);
    // A plain FakeOutputConfig is added beside the built-in configuration, hence the extra 1; the
    // replacing kind used in other tests takes its place.
    EXPECT_EQ(logger.OutputConfigurations().size(), static_cast<std::size_t>(1 + row.withConfig));
}

// With no loader at all, categories are generated; with loaders that all return nothing, they are
// not.
INSTANTIATE_TEST_SUITE_P(Table, AutogenerateTest,
                         testing::Values(AutogenerateCase{"NoLoader", 0, 0, false, true},
                                         AutogenerateCase{"NoConfiguration", 2, 0, false, false},
                                         AutogenerateCase{"ConfiguredLoaderAsks", 2, 1, true, true},
                                         AutogenerateCase{"ConfiguredLoaderDeclines", 2, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggerOutputInitializerTest, AChangeReplacesTheOldConfigurationByTheNewOne)
{
    auto loader = std::make_shared<FakeLoader>();
    auto release = MakeReplacingConfig(Severity::Warning | Severity::Error);
    loader->config = release;
    loader->autogenerate = false;
    Logger logger{{loader}};
    ASSERT_EQ(logger.DefaultOutputConfiguration()->config, release);

    auto verbose = MakeReplacingConfig(Severity::All);
    // Set before the event is raised, because the logger has to have picked up the new flag by the
    // time Raise returns.
    loader->autogenerate = true;
    // The new configuration comes first and the old one second. A list of one afterwards shows
    // that the old entry was removed and not just joined by the new one.
    loader->changed.Raise(verbose, release);
    const auto list = logger.OutputConfigurations();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->config, verbose);
    EXPECT_TRUE(logger.AutogenerateCategories());

    loader->changed.Raise(nullptr, verbose);  // the loader lost its configuration: the built-in output returns
    EXPECT_EQ(logger.OutputConfigurations().front(), logger.BuiltInOutputConfiguration());
}

TEST_F(LoggerOutputInitializerTest, AChangedConfigurationIsReadAgainAndABrokenOneLeavesTheBuiltInOutput)
{
    auto loader = std::make_shared<FakeLoader>();
    auto node = MakeReplacingConfig(Severity::Error);
    loader->config = node;
    Logger logger{{loader}};

    node->typeFilter = Severity::Info;  // changed in place, as a configuration patch does
    // Old and new are the same object here, which must not be taken for no change. The filter was
    // Error when the logger was built, so the Info line below appears only if it was read again.
    loader->changed.Raise(node, node);
    logger.Log("now shown", Priority{}, Severity::Info);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "now shown"));

    node->failOnRead = true;
    // The failed read must not escape through the event: Raise returns normally, a single error is
    // logged and the built-in output takes over.
    EXPECT_NO_THROW(loader->changed.Raise(node, node));
    EXPECT_EQ(logger.OutputConfigurations().front(), logger.BuiltInOutputConfiguration());
    EXPECT_EQ(engine.Log().Count(LogType::Error), 1u) << engine.Log().Dump();
}

TEST_F(LoggerOutputInitializerTest, ALoggerLeavesItsLoadersEventsWhenDestroyed)
{
    // Held outside the inner scope, so the loader and its event outlive the logger. A handler left
    // behind would be called on a destroyed object.
    auto loader = std::make_shared<FakeLoader>();
    {
        Logger logger{{loader}};
        EXPECT_EQ(loader->changed.HandlerCount(), 1u);
    }
    EXPECT_TRUE(loader->changed.IsEmpty());
    loader->changed.Raise(std::make_shared<FakeOutputConfig>(), nullptr);  // reaches no dead logger
}

}  // namespace
