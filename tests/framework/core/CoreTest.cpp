/*
 * Starts and stops the framework's services with scripted fixtures in the configuration, and
 * checks the order, the reported outcome and the log. A test builds a FrameworkLaunch from a
 * configuration text, has a start requested, and runs engine frames until that start has an
 * outcome. The fixtures record their calls in the shared FixtureScript::journal, and
 * FixtureScript::outcomes makes a named one fail. Tests set outcomes only after building the
 * launch, because its constructor resets the fixture state.
 */
#include "framework/core/Core.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/initialization/CoreInitializer.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/framework/core/initialization/StartFixtures.h"

namespace CoreTests {
namespace {

using Engine::LogType;
using Halvern::Core;

// Member text for Fixtures, which renames the keys, so "first" reaches the configuration as
// "fixture_first".
constexpr const char* kOrdered =
    R"("first":"CoreTests.FirstService","second":"CoreTests.SecondService","third":"CoreTests.ThirdService")";

// Start the framework and run frames until it reports; return the outcome, or none when it never did.
std::optional<bool> Start(FrameworkLaunch& launch)
{
    std::optional<bool> result;
    Core::Initialize([&result](bool success) { result = success; });
    // The limit of 5.0 ends the wait if the callback never runs. The result is then empty, which
    // equals neither true nor false, so a test that expects false also proves that a failure was
    // reported.
    launch.Engine().RunUntil([&] { return result.has_value(); }, 5.0);
    return result;
}

// Index of the first matching entry. An absent entry gives the journal's size, so it ranks after
// those present: in a journal of two entries, the second gives 1 and an unknown one gives 2.
std::size_t Position(const std::vector<std::string>& journal, const std::string& entry)
{
    return static_cast<std::size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
}

TEST(CoreStart, StartsEachServiceAfterItsDependenciesOneAtATimeAndStopsInReverse)
{
    FrameworkLaunch launch(ConfigText(Fixtures(kOrdered)));
    std::optional<bool> result;
    // Initialize is called directly instead of through Start, because the test has to look at the
    // state halfway, before the callback has run.
    Core::Initialize([&result](bool success) { result = success; });
    // The asynchronous second service holds the start: the third is created but neither started nor skipped.
    launch.Engine().RunUntil([] { return !FixtureScript::journal.empty(); }, 1.0);
    // The wait ends as soon as the journal has an entry, yet two are expected: the second service
    // must begin before the wait looks at the journal again. There is no "started:SecondService"
    // yet, so its start is still pending.
    ASSERT_EQ(FixtureScript::journal, (std::vector<std::string>{"start:FirstService", "start:SecondService"}));
    const auto third = Core::GetService<ThirdService>();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->IsInitialized());
    EXPECT_TRUE(Core::IsInitializing());

    launch.Engine().RunUntil([&] { return result.has_value(); }, 5.0);
    ASSERT_EQ(result, std::optional<bool>(true)) << launch.Engine().Log().Dump();
    EXPECT_EQ(FixtureScript::journal, (std::vector<std::string>{"start:FirstService", "start:SecondService",
                                                                "started:SecondService", "start:ThirdService"}));
    EXPECT_TRUE(Core::IsInitialized());
    // The service is also found by its interface, not just by its concrete class.
    EXPECT_TRUE(Core::GetService<CoreTests::IFixtureSecond>()->IsInitialized());

    // Emptied so that the comparison below sees only the stop entries.
    FixtureScript::journal.clear();
    bool stopped = false;
    Core::Deinitialize([&stopped] { stopped = true; });
    launch.Engine().RunUntil([&] { return stopped; }, 1.0);
    EXPECT_EQ(FixtureScript::journal,
              (std::vector<std::string>{"stop:ThirdService", "stop:SecondService", "stop:FirstService"}));
    // Deinitialize lets go of the instances, unlike ShutDown with false, which the restart test
    // below uses.
    EXPECT_EQ(Core::GetService<FirstService>(), nullptr);
    EXPECT_NE(Core::Config(), nullptr);  // a stop keeps the configuration
}

TEST(CoreStart, ServiceListPutsEveryDependencyFirst)
{
    FrameworkLaunch launch(ConfigText(Fixtures(kOrdered)));
    ASSERT_EQ(Start(launch), std::optional<bool>(true)) << launch.Engine().Log().Dump();
    const auto& journal = FixtureScript::journal;
    EXPECT_LT(Position(journal, "start:FirstService"), Position(journal, "start:SecondService"));
    EXPECT_LT(Position(journal, "started:SecondService"), Position(journal, "start:ThirdService"));
    // The framework's own services are ordered by the same rules: the logger configurator before the services
    // that wait for it, the analytics service after the consent service it requires.
    const auto& log = launch.Engine().Log().Messages(LogType::Log);
    // Works like Position, but on the log: a message that was not logged gives log.size().
    const auto at = [&log](const std::string& text) {
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), text) - log.begin());
    };
    const std::size_t consent = at("Initialize service of type 'Halvern.Privacy.ConsentService'");
    const std::size_t analytics = at("Initialize service of type 'Halvern.Firebase.FirebaseService'");
    const std::size_t remote = at("Initialize service of type 'Halvern.Firebase.FirebaseRemoteConfigService'");
    // This has to come before the comparisons. A missing analytics message would give log.size(),
    // and "consent before analytics" would then hold although the analytics service had never been
    // started.
    ASSERT_LT(analytics, log.size()) << launch.Engine().Log().Dump();
    EXPECT_LT(consent, analytics);
    EXPECT_LT(analytics, remote);
    EXPECT_TRUE(launch.Engine().Log().Contains(LogType::Log, "'Halvern.Core' initialization finished with success."));
}

// One row of the failure table: which fixtures are configured, which of them throws, and whether
// the start as a whole must still succeed.
struct FailureCase {
    const char* name;
    std::string fixtures;
    std::string failing;  // short type name told to fail
    std::string ignored;  // entry of ignoredInitializationFailureTypes, or empty
    bool succeeds;
};

class CoreStartFailure : public testing::TestWithParam<FailureCase> {};

// A throwing service fails the start only if it is fatal and its type is not on the ignore list.
// FatalService shows both sides: listed as ignored, the start reports true; unlisted, it reports
// false, raises InitializationFailed once and logs the service's name.
TEST_P(CoreStartFailure, FatalFlagAndIgnoreListDecide)
{
    const FailureCase& row = GetParam();
    std::string config = ConfigText(Fixtures(row.fixtures));
    if (!row.ignored.empty()) {
        // ConfigText writes this empty list, and the replacement puts one quoted name between the
        // brackets. The text must match exactly, since find would otherwise return npos and
        // replace would throw.
        const std::string empty = R"("ignoredInitializationFailureTypes":[])";
        config.replace(config.find(empty), empty.size(),
                       R"("ignoredInitializationFailureTypes":[")" + row.ignored + "\"]");
    }
    FrameworkLaunch launch(config);
    // Outcomes are keyed by the short name, "FatalService", while the ignore list takes the full
    // one, "CoreTests.FatalService".
    FixtureScript::outcomes[row.failing] = Outcome::Throw;
    int failedEvents = 0;
    Core::InitializationFailed.Connect([&failedEvents] { ++failedEvents; });

    EXPECT_EQ(Start(launch), std::optional<bool>(row.succeeds)) << launch.Engine().Log().Dump();
    EXPECT_EQ(failedEvents, row.succeeds ? 0 : 1);
    EXPECT_FALSE(Core::IsInitializing());
    EXPECT_EQ(Core::IsInitialized(), row.succeeds);
    const bool reported = launch.Engine().Log().Contains(
        LogType::Error,
        "Core initialization failed. Service that failed to initialize is 'CoreTests." + row.failing + "'");
    // A tolerated failure must not leave this error in the log, so the check works in both
    // directions.
    EXPECT_EQ(reported, !row.succeeds);
}

// The last argument names each test after its row, so a failure shows "FatalAsync" instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Table, CoreStartFailure,
                         testing::Values(FailureCase{"NonFatal", R"("first":"CoreTests.FirstService")", "FirstService",
                                                     "", true},
                                         FailureCase{"FatalIgnored", R"("fatal":"CoreTests.FatalService")",
                                                     "FatalService", "CoreTests.FatalService", true},
                                         FailureCase{"FatalThrowingSyncHook", R"("fatal":"CoreTests.FatalService")",
                                                     "FatalService", "", false},
                                         FailureCase{"FatalAsync", R"("asyncFatal":"CoreTests.AsyncFatalService")",
                                                     "AsyncFatalService", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoreStart, RetryAfterFatalFailureReusesTheServicesMadeAlready)
{
    FrameworkLaunch launch(
        ConfigText(Fixtures(R"("first":"CoreTests.FirstService","fatal":"CoreTests.FatalService")")));
    FixtureScript::outcomes["FatalService"] = Outcome::Throw;
    ASSERT_EQ(Start(launch), std::optional<bool>(false));
    // A failed start keeps the instances it made. They are fetched here to be compared with those
    // after the retry.
    const auto first = Core::GetService<FirstService>();
    const auto fatal = Core::GetService<FatalService>();

    // With no scripted outcome left, the fatal service can start on the second attempt.
    FixtureScript::outcomes.clear();
    ASSERT_EQ(Start(launch), std::optional<bool>(true)) << launch.Engine().Log().Dump();
    EXPECT_EQ(Core::GetService<FirstService>(), first);
    EXPECT_EQ(Core::GetService<FatalService>(), fatal);
    // The first service kept running: it reports success at once instead of starting twice.
    EXPECT_EQ(std::count(FixtureScript::journal.begin(), FixtureScript::journal.end(), "start:FirstService"), 1);
    // The journal is not cleared between the attempts, so the count covers both: one start that
    // threw and one that worked.
    EXPECT_EQ(std::count(FixtureScript::journal.begin(), FixtureScript::journal.end(), "start:FatalService"), 2);
}

TEST(CoreStart, ShutDownKeepingInstancesRestartsTheSameServices)
{
    FrameworkLaunch launch(ConfigText(Fixtures(kOrdered)));
    ASSERT_EQ(Start(launch), std::optional<bool>(true));
    const auto first = Core::GetService<FirstService>();
    bool stopped = false;
    // False keeps the instances: they stop being initialized but can still be fetched, and the
    // next start uses them again.
    Core::ShutDown(false, [&stopped] { stopped = true; });
    launch.Engine().RunUntil([&] { return stopped; }, 1.0);
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(first->IsInitialized());
    EXPECT_EQ(Core::GetService<FirstService>(), first);

    FixtureScript::journal.clear();
    ASSERT_EQ(Start(launch), std::optional<bool>(true));
    EXPECT_EQ(Core::GetService<FirstService>(), first);
    // The full sequence appears again, so a stopped service is really started anew, unlike one
    // that kept running after a failed start.
    EXPECT_EQ(FixtureScript::journal, (std::vector<std::string>{"start:FirstService", "start:SecondService",
                                                                "started:SecondService", "start:ThirdService"}));
}

// One row of the refusal table: a set of fixtures that cannot be started together and the error
// expected in the log.
struct RefusedCase {
    const char* name;
    std::string fixtures;
    std::string error;
};

class CoreStartRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CoreStartRefused, LogsCreatesNothingAndCanBeAskedAgain)
{
    FrameworkLaunch launch(ConfigText(Fixtures(GetParam().fixtures)));
    int failedEvents = 0;
    Core::InitializationFailed.Connect([&failedEvents] { ++failedEvents; });
    EXPECT_EQ(Start(launch), std::optional<bool>(false));
    EXPECT_TRUE(launch.Engine().Log().Contains(LogType::Error, GetParam().error)) << launch.Engine().Log().Dump();
    EXPECT_TRUE(FixtureScript::journal.empty());
    // Asked for by the common interface, so the same check fits every row whatever fixtures it
    // configures.
    EXPECT_EQ(Core::GetService<Halvern::ICoreService>(), nullptr);
    EXPECT_FALSE(Core::IsInitializing());
    // Checked before the second request, which would raise the event again.
    EXPECT_EQ(failedEvents, 1);
    EXPECT_EQ(Start(launch), std::optional<bool>(false));  // refused again, not silently ignored
}

// The rows cover a cycle between two services, two implementations of an interface that a third
// one requires, and a required interface that nothing implements. The messages are spelled out in
// full, so a change of wording in the framework must be repeated here.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreStartRefused,
    testing::Values(
        RefusedCase{"Cycle", R"("cycleA":"CoreTests.CycleAService","cycleB":"CoreTests.CycleBService")",
                    "Core initialization failed. Cyclic dependency between services found. Details can be found in "
                    "inner exception:\n'Cyclic dependency found on item 'CoreTests.CycleAService''"},
        RefusedCase{
            "TwoImplementationsOfARequiredService",
            R"("twinA":"CoreTests.TwinAService","twinB":"CoreTests.TwinBService","needy":"CoreTests.NeedyService")",
            "Cannot Initialize Core. Services required by 'CoreTests.NeedyService' are not set up correctly."
            "\nRedundant implementations found of required service types:\n'CoreTests.IFixtureTwin': "
            "'CoreTests.TwinAService', 'CoreTests.TwinBService', \nCheck Service Facade Config Node, install "
            "missing services or remove redundant implementations of services."},
        RefusedCase{"MissingRequiredService", R"("second":"CoreTests.SecondService")",
                    "Cannot Initialize Core. Services required by 'CoreTests.SecondService' are not set up correctly."
                    "\nMissing required services: 'CoreTests.IFixtureFirst'.\nCheck Service Facade Config Node, "
                    "install missing services or remove redundant implementations of services."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoreStart, ServiceWithoutDependencyListsStartsLikeAnyOther)
{
    FrameworkLaunch launch(ConfigText(Fixtures(R"("noLists":"CoreTests.NoListsService")")));
    ASSERT_EQ(Start(launch), std::optional<bool>(true)) << launch.Engine().Log().Dump();
    EXPECT_EQ(FixtureScript::journal, std::vector<std::string>{"start:NoListsService"});
}

TEST(CoreStart, ConfiguredTypeOfTheWrongKindIsRefusedBeforeConstruction)
{
    // A patched type name that names another service: checked before anything is made.
    FrameworkLaunch launch(ConfigText(Fixtures(R"("first":"CoreTests.ThirdService")")));
    // The start still succeeds: a wrong entry costs only its own service, which is left out with
    // an error.
    ASSERT_EQ(Start(launch), std::optional<bool>(true)) << launch.Engine().Log().Dump();
    // ConfigText sets "throwExceptions" to false, so the exception arrives as a log entry with
    // this prefix.
    EXPECT_TRUE(launch.Engine().Log().Contains(
        LogType::Error,
        "Exception has not been thrown! 'CoreTests.ThirdService' is not an implementation of "
        "'CoreTests.IFixtureFirst'. Invalid 'Services Facade Config'."));
    EXPECT_EQ(Core::GetService<ThirdService>(), nullptr);
    EXPECT_TRUE(FixtureScript::journal.empty());
}

TEST(CoreStart, CorruptBuiltInConfigurationFailsTheStart)
{
    // The text breaks off after its first member, so it is not valid JSON.
    FrameworkLaunch launch(R"({"servicesFacade":{"initializeCoreAutomatically":false,)");
    int failedEvents = 0;
    Core::InitializationFailed.Connect([&failedEvents] { ++failedEvents; });
    // The set-up cannot read "initializeCoreAutomatically", so it starts by default, and that start fails.
    EXPECT_FALSE(Core::IsInitialized());
    // No frame has run since the handler was connected, and the only Core call in between is
    // IsInitialized. The failed automatic start therefore happens inside that call, and the
    // handler has to be connected before it.
    EXPECT_EQ(failedEvents, 1);
    EXPECT_TRUE(launch.Engine().Log().Contains(LogType::Error, "Corrupted config file. Check config.json."));
    // An explicit start meets the same broken text and counts as a second failure.
    EXPECT_EQ(Start(launch), std::optional<bool>(false));
    EXPECT_EQ(failedEvents, 2);
    EXPECT_FALSE(Core::IsInitializing());
}

TEST(CoreStart, AutomaticStartRunsFromTheEngineHookAfterTheFirstScene)
{
    std::string config = ConfigText(Fixtures(R"("first":"CoreTests.FirstService")"));
    // 35 is the length of the text searched for: 29 for the quoted key, 1 for the colon and 5 for
    // "false". Change the two together.
    config.replace(config.find("\"initializeCoreAutomatically\":false"), 35, "\"initializeCoreAutomatically\":true");
    FrameworkLaunch launch(config);
    Core::InstallEngineHooks();
    // Installing the hooks starts nothing by itself; the service starts only once frames run.
    EXPECT_TRUE(FixtureScript::journal.empty());
    // An automatic start takes no callback from the test, so the wait asks for the state instead.
    launch.Engine().RunUntil([] { return Core::IsInitialized(); }, 2.0);
    EXPECT_TRUE(Core::IsInitialized()) << launch.Engine().Log().Dump();
    EXPECT_EQ(FixtureScript::journal, std::vector<std::string>{"start:FirstService"});
}

}  // namespace
}  // namespace CoreTests
