/*
 * Drives a logger through its configurations and checks what reaches the outputs behind them.
 * Messages go in through `Logger::Log` directly, or through `Halvern::Log` and `HALVERN_LOG` once
 * a `ScopedBackend` has installed the logger. They are read back from the test engine's log or
 * from a `RecordingOutput`. A configuration can filter by severity, category and priority, and can
 * also switch off the built-in output, so many tests check both the new output and the fate of the
 * built-in one. A parameterized table covers the choice of category, and the last test swaps
 * configurations through the loader's event while threads log.
 */
#include "framework/core/logging/Logger.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Log.h"
#include "framework/core/logging/DefaultOutputConfig.h"
#include "framework/core/reflection/TypeOf.h"
#include "tests/framework/core/logging/LoggingFakes.h"
#include "tests/support/TestEngine.h"

// Call sites for the front-end test: what `HALVERN_LOG` carries from a method of a type in a namespace.
namespace LoggingTests::Assets {

// Both types make the same call from the same namespace. The front-end test gives only `Cache` a
// category of its own, so a different result for the two can come only from the call site.
struct Cache {
    static void Load() { HALVERN_LOG.Warning("cache warning"); }
};
struct Bundle {
    static void Load() { HALVERN_LOG.Warning("bundle warning"); }
};

}  // namespace LoggingTests::Assets

namespace {

using Engine::LogType;
using Halvern::Priority;
using Halvern::FilteredLogger::CategoryConfig;
using Halvern::FilteredLogger::Logger;
using Halvern::FilteredLogger::OutputConfiguration;
using Halvern::FilteredLogger::Severity;
using LoggingTests::FakeLoader;
using LoggingTests::FakeOutputConfig;
using LoggingTests::MakeReplacingConfig;
using LoggingTests::RecordingOutput;

// Severities combine as bit flags; `Info` is outside this mask and is therefore filtered out
// wherever it is used.
constexpr Severity kWarningsAndErrors = Severity::Warning | Severity::Error;

// Member order matters: `engine` is built before `logger` and destroyed after it, so the logger
// has an engine for its whole life. The constructor body runs after both members exist, which
// means the test types are registered before a test adds its first configuration.
class LoggerTest : public testing::Test {
protected:
    LoggerTest() { LoggingTests::RegisterLoggingTestTypes(); }

    /// Return the recording output behind the logger's last configuration.
    RecordingOutput& LastRecording() const
    {
        // Works only while the last configuration uses a `RecordingOutput`: with another output
        // type the reference cast throws `std::bad_cast`. The returned reference lives no longer
        // than that output, so fetch it again after changing the configurations.
        return dynamic_cast<RecordingOutput&>(*logger.OutputConfigurations().back()->output);
    }

    Engine::TestEngine engine;
    Logger logger{{std::make_shared<FakeLoader>()}};  // a loader with nothing to add: only the built-in output
};

TEST_F(LoggerTest, ReleaseSettingsShowWarningsOnlyAndRemovingThemRestoresTheBuiltInOutput)
{
    // Warnings and errors still go to the engine console, but through this configuration's own
    // output, since it turns the built-in one off.
    auto release = MakeReplacingConfig(kWarningsAndErrors);
    logger.AddConfig(release);
    logger.Log("quiet", Priority{}, Severity::Info);
    logger.Log("loud", Priority{}, Severity::Warning);
    EXPECT_FALSE(engine.Log().Contains(LogType::Log, "quiet"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning, "loud"));
    // The query has to agree with what `Log` just did: with the built-in output gone, nothing
    // accepts `Info`.
    EXPECT_FALSE(logger.CanDisplayLog(Severity::Info));
    ASSERT_EQ(logger.OutputConfigurations().size(), 1u);  // the built-in output is gone, not just outvoted

    logger.RemoveConfig(release);
    logger.Log("back", Priority{}, Severity::Info);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "back")) << engine.Log().Dump();
    // Once the list has no other configuration, the default one is the built-in one again,
    // compared here by pointer.
    EXPECT_EQ(logger.DefaultOutputConfiguration(), logger.BuiltInOutputConfiguration());
    EXPECT_TRUE(logger.CanDisplayLog(Severity::Info));
}

TEST_F(LoggerTest, TheBuiltInOutputStaysUntilTheLastDisablingConfigurationLeaves)
{
    // The two have equal settings but are separate objects. They count as two configurations, and
    // each one alone is enough to keep the built-in output away.
    auto first = MakeReplacingConfig(Severity::Error);
    auto second = MakeReplacingConfig(Severity::Error);
    logger.AddConfig(first);
    logger.AddConfig(second);
    logger.RemoveConfig(first);
    logger.Log("still quiet", Priority{}, Severity::Info);
    EXPECT_FALSE(engine.Log().Contains(LogType::Log, "still quiet"));
    // With `first` gone, the remaining configuration serves as the default instead of the built-in
    // one.
    EXPECT_EQ(logger.DefaultOutputConfiguration()->config, second);

    logger.RemoveConfig(second);
    logger.RemoveConfig(second);  // not in the list any more: nothing changes, no second built-in output
    logger.Log("shown once", Priority{}, Severity::Info);
    // Comparing the whole list also checks the number of outputs: a second built-in output would
    // make "shown once" appear twice.
    EXPECT_EQ(engine.Log().Messages(LogType::Log), std::vector<std::string>{"shown once"});
}

TEST_F(LoggerTest, AddingTheSameConfigurationTwiceWarnsAndChangesNothing)
{
    auto config = MakeReplacingConfig(Halvern::FilteredLogger::kEverySeverity);  // one output shows the warning
    logger.AddConfig(config);
    // A copy of the list, taken before the second add. Its elements are shared pointers, so the
    // comparison below demands the very same entries, not rebuilt ones with equal content.
    const auto before = logger.OutputConfigurations();
    logger.AddConfig(config);
    EXPECT_EQ(logger.OutputConfigurations(), before);
    // The first add must be silent, as this list holds exactly one warning, the one from the
    // second add.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{"You are trying to load already loaded config."});
}

TEST_F(LoggerTest, DuplicateCategoriesWarnOnceAndTheFirstOneApplies)
{
    // Six entries with three distinct names: "Halvern.Assets" stands at positions 0, 2 and 5,
    // "Game" at 3 and 4. The filters differ between duplicates, so the kept filter shows which
    // entry won.
    auto config = MakeReplacingConfig(
        Halvern::FilteredLogger::kEverySeverity,
        {CategoryConfig("Halvern.Assets", Severity::Error), CategoryConfig("Halvern", Severity::All),
         CategoryConfig("Halvern.Assets", Severity::All), CategoryConfig("Game", Severity::All),
         CategoryConfig("Game", Severity::Info), CategoryConfig("Halvern.Assets", Severity::Info)});
    logger.AddConfig(config);

    // A name is listed once however often it repeats: "Halvern.Assets" has two surplus entries but
    // takes one line.
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              std::vector<std::string>{
                  "Output config 'LoggingTests.FakeOutputConfig' contains duplicate categories:\nHalvern.Assets\nGame\n"
                  "First found category will be used and duplicates will be removed. Remove duplicates from config to "
                  "get rid of this warning."});
    // The reference stays valid after the returned list is gone because the logger itself still
    // holds this configuration. Sorting puts "Halvern.Assets" ahead of the broader "Halvern", so a
    // search from the front meets the more specific name first.
    const std::vector<CategoryConfig>& kept = logger.OutputConfigurations().back()->sortedCategories;
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].category, "Halvern.Assets");
    // `Error` comes from position 0; the later entries for this name had `All` and `Info`.
    EXPECT_EQ(kept[0].logTypeFilter, Severity::Error);
    EXPECT_EQ(kept[1].category, "Halvern");
    EXPECT_EQ(kept[2].category, "Game");
    EXPECT_EQ(kept[2].logTypeFilter, Severity::All);
}

TEST_F(LoggerTest, ConfigurationsOfOneOutputTypeShareTheOutput)
{
    auto first = std::make_shared<FakeOutputConfig>();
    first->outputType = &Halvern::TypeOf<RecordingOutput>();
    // A copy, not the same pointer, since adding one object twice would only give a warning and no
    // second entry.
    auto second = std::make_shared<FakeOutputConfig>(*first);
    logger.AddConfig(first);
    logger.AddConfig(second);
    const auto list = logger.OutputConfigurations();
    // Neither configuration disables the built-in output, so it stays at index 0 and the two added
    // ones follow in order.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->output, list[2]->output);
    EXPECT_NE(list[0]->output, list[1]->output);  // the built-in engine console output is another type
}

TEST_F(LoggerTest, BuildersRunOncePerPassingOutputAndNeverWhenNonePasses)
{
    auto recording = std::make_shared<FakeOutputConfig>();
    recording->outputType = &Halvern::TypeOf<RecordingOutput>();
    // Set to `Error` only, so that an `Info` message passes the built-in output but not this one.
    recording->typeFilter = Severity::Error;
    logger.AddConfig(recording);
    int built = 0;
    // The counter is part of the text, so a recorded line tells which run of the builder produced
    // it.
    const Halvern::MessageBuilder builder = [&built] { return "built " + std::to_string(++built); };

    logger.Log(builder, Priority{}, Severity::Error);  // the built-in output and the recording one
    EXPECT_EQ(built, 2);
    logger.Log(builder, Priority{}, Severity::Info);  // the built-in output only
    EXPECT_EQ(built, 3);
    ASSERT_EQ(LastRecording().Lines().size(), 1u);
    // Outputs are served in list order: the built-in one received "built 1" and the recording one
    // "built 2".
    EXPECT_EQ(LastRecording().Lines()[0].message, "built 2");

    // This removes the built-in output. Both remaining configurations accept errors only, so the
    // warning passes neither and the counter stays at 3. `LastRecording` must not be used from
    // here on, because the last output is now the engine console.
    logger.AddConfig(MakeReplacingConfig(Severity::Error));
    logger.Log(builder, Priority{}, Severity::Warning);
    EXPECT_EQ(built, 3);
}

TEST_F(LoggerTest, FormatsOnlyForPassingOutputsAndNeverThrows)
{
    logger.AddConfig(MakeReplacingConfig(kWarningsAndErrors));
    // Declared after the configuration is in place, and it uninstalls the logger at the end of the
    // test, before the fixture destroys it.
    LoggingTests::ScopedBackend installed(logger);
    Halvern::Log::InfoFormat("{1", 1);  // filtered: never formatted, so no note either
    // A surplus argument is not a format error; the text goes out unchanged.
    Halvern::Log::WarningFormat("no placeholder", 1);
    EXPECT_NO_THROW(Halvern::Log::ErrorFormat("{1", 1));
    // Index 1 is out of range with a single argument. Logging from another thread makes the check
    // stricter, since an exception that left the thread function would end the process. The join
    // makes sure that the message has arrived before the log is read.
    std::thread worker([] { HALVERN_LOG.WarningFormat("{0} and {1}", "only one"); });
    worker.join();
    EXPECT_EQ(engine.Log().Messages(LogType::Warning),
              (std::vector<std::string>{"no placeholder",
                                        "{0} and {1} (format error: Index (zero based) must be "
                                        "greater than or equal to zero and less than the size of "
                                        "the argument list.)"}));
    // On a format error the raw format string is still written, followed by the reason, so the
    // message is not lost.
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"{1 (format error: Input string was not in a correct format.)"});
    EXPECT_TRUE(engine.Log().Messages(LogType::Log).empty());
}

TEST_F(LoggerTest, AnOutputTypeThatCannotBeUsedSkipsTheConfigurationAndKeepsTheBuiltInOutput)
{
    // All three configurations ask to disable the built-in output. If any of them took effect
    // despite its error, that output would be missing from the list below.
    auto missing = MakeReplacingConfig(Severity::Error);
    missing->outputType = nullptr;
    auto notAnOutput = MakeReplacingConfig(Severity::Error);
    // A real type, but a configuration rather than an output, so the failure comes at creation and
    // not from a missing type as in the first case.
    notAnOutput->outputType = &Halvern::TypeOf<Halvern::FilteredLogger::DefaultOutputConfig>();
    auto unreadable = MakeReplacingConfig(Severity::Error);
    unreadable->failOnRead = true;
    logger.AddConfig(missing);
    logger.AddConfig(notAnOutput);
    logger.AddConfig(unreadable);

    EXPECT_EQ(logger.OutputConfigurations(),
              std::vector<std::shared_ptr<const OutputConfiguration>>{logger.BuiltInOutputConfiguration()});
    const std::vector<std::string> errors = engine.Log().Messages(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Output config 'LoggingTests.FakeOutputConfig' names no output type and is skipped.");
    // Only the start is compared; the reason after the colon is left open and printed if the check
    // fails.
    EXPECT_TRUE(
        errors[1].starts_with("Output 'Halvern.FilteredLogger.DefaultOutputConfig' of output config "
                              "'LoggingTests.FakeOutputConfig' could not be created; the config is skipped: "))
        << errors[1];
    EXPECT_EQ(errors[2],
              "Output config 'LoggingTests.FakeOutputConfig' could not be read and is skipped: categories unreadable");
    logger.Log("info", Priority{}, Severity::Info);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "info"));
}

TEST_F(LoggerTest, TheContextObjectReachesTheOutput)
{
    Engine::GameObject& shop = engine.CreateObject("Shop");
    // No configuration is added, so the built-in output alone must hand the context object on to
    // the engine.
    logger.Log("with context", Priority{}, Severity::Warning, &shop);
    const std::vector<Engine::LogEntry> entries = engine.Log().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().message, "with context");
    EXPECT_EQ(entries.back().contextName, "Shop");
}

TEST_F(LoggerTest, CategoriesComeFromTheFrontEndsCallSite)
{
    // The warning from `Cache` matches both entries and the longer one, `All`, decides. The one
    // from `Bundle` matches only the namespace entry, `Error`, and is dropped.
    logger.AddConfig(MakeReplacingConfig(Halvern::FilteredLogger::kEverySeverity,
                                         {CategoryConfig("LoggingTests.Assets", Severity::Error),
                                          CategoryConfig("LoggingTests.Assets.Cache", Severity::All)}));
    logger.SetAutogenerateCategories(true);
    LoggingTests::ScopedBackend installed(logger);
    LoggingTests::Assets::Cache::Load();
    LoggingTests::Assets::Bundle::Load();
    Halvern::Log::Warning("static form");  // no call site: category filters let it pass
    EXPECT_EQ(engine.Log().Messages(LogType::Warning), (std::vector<std::string>{"cache warning", "static form"}));

    // Without generated categories a call site no longer counts, so the `Bundle` warning that was
    // just dropped now passes.
    Halvern::Log::SetAutogenerateCategories(false);  // the front end forwards to the installed logger
    LoggingTests::Assets::Bundle::Load();
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning, "bundle warning"));
}

// A category table: the most specific matching filter decides.
struct CategoryCase {
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    // The function signature as text, from which the logger derives namespace, type and method;
    // null stands for a message without a call site.
    const char* callSite;
    Severity severity;
    std::uint32_t priority;
    bool written;
};

// Inherits the fixture, so every row starts with a fresh engine log and a logger without added
// configurations.
class LoggerCategoryTest : public LoggerTest, public testing::WithParamInterface<CategoryCase> {};

TEST_P(LoggerCategoryTest, TheMostSpecificMatchingCategoryDecides)
{
    // Listed least specific first, so only sorting puts the method before its type and namespace.
    logger.AddConfig(MakeReplacingConfig(
        Halvern::FilteredLogger::kEverySeverity,
        {CategoryConfig("Halvern", Severity::All), CategoryConfig("Halvern.Assets", Severity::Error),
         CategoryConfig("Halvern.Assets.Cache", Severity::All),
         CategoryConfig("Halvern.Assets.Cache.Evict", Severity::Error),
         CategoryConfig("Halvern.Pool", Severity::All, 1), CategoryConfig("Global", Severity::Error),
         CategoryConfig("Global.Run", Severity::All), CategoryConfig("Halvern.FilteredLogger", Severity::Error)}));
    logger.SetAutogenerateCategories(true);
    const CategoryCase& row = GetParam();
    logger.Log("message", Priority{row.priority}, row.severity, nullptr, row.callSite);
    // Entries of all log types are counted, so a warning or error from the logger itself, for
    // instance about the configuration, would fail the row too.
    EXPECT_EQ(engine.Log().Entries().size(), row.written ? 1u : 0u) << engine.Log().Dump();
}

// A warning from `Cache::Load` matches "Halvern", "Halvern.Assets" (errors only) and
// "Halvern.Assets.Cache" (all); the last is the most specific, so it is written. From
// `Cache::Evict` the method's own errors-only entry wins and it is dropped. "Halvern.Pool" asks
// for priority 1, so 0 fails and 1 passes. For `Global::Run`, a type without a namespace, the
// "Global.Run" entry is not matched and "Global" drops the warning.
INSTANTIATE_TEST_SUITE_P(
    Table, LoggerCategoryTest,
    testing::Values(
        CategoryCase{"TypeOverridesNamespace", "void Halvern::Assets::Cache::Load(int)", Severity::Warning, 0, true},
        CategoryCase{"NamespaceFilterForAnotherType", "void Halvern::Assets::Bundle::Load()", Severity::Warning, 0,
                     false},
        CategoryCase{"NamespaceFilterLetsErrorsThrough", "void Halvern::Assets::Bundle::Load()", Severity::Error, 0,
                     true},
        CategoryCase{"MethodOverridesType", "void Halvern::Assets::Cache::Evict()", Severity::Warning, 0, false},
        CategoryCase{"LambdaCountsAsItsMethod",
                     "auto Halvern::Assets::Cache::Evict()::(anonymous class)::operator()() const", Severity::Warning,
                     0, false},
        CategoryCase{"BelowMinimumPriority", "void Halvern::Pool::Release()", Severity::Info, 0, false},
        CategoryCase{"AtMinimumPriority", "void Halvern::Pool::Release()", Severity::Info, 1, true},
        CategoryCase{"TypeWithoutNamespaceMatchesOnlyItsName", "void Global::Run()", Severity::Warning, 0, false},
        CategoryCase{"NoCallSite", nullptr, Severity::Warning, 0, true},
        CategoryCase{"FreeFunctionHasNoCategories", "int main()", Severity::Warning, 0, true},
        CategoryCase{"LoggersOwnCallSiteHasNoCategories", "void Halvern::FilteredLogger::Logger::AddConfig(int)",
                     Severity::Warning, 0, true},
        CategoryCase{"AnotherTypeOfTheLoggersNamespace", "void Halvern::FilteredLogger::Other::Run()",
                     Severity::Warning, 0, false},
        CategoryCase{"SeverityFilterComesFirst", "void Halvern::Assets::Cache::Load(int)", Severity::None, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Configurations are replaced while eight threads log: every message meets either the old or the new list.
TEST_F(LoggerTest, ReplacingConfigurationsWhileThreadsLogIsSafe)
{
    auto loader = std::make_shared<FakeLoader>();
    // A logger of its own, because this test needs to hold the loader whose event replaces the
    // configurations.
    Logger followed{{loader}};
    auto recordAll = std::make_shared<FakeOutputConfig>();
    recordAll->outputType = &Halvern::TypeOf<RecordingOutput>();
    recordAll->disableBuiltInOutput = true;
    // Copied so that it keeps the recording output type and the disabled built-in output; the two
    // differ only in their categories.
    auto recordHotOnly = std::make_shared<FakeOutputConfig>(*recordAll);
    recordHotOnly->categories = std::vector<CategoryConfig>{CategoryConfig("Halvern", Severity::Error),
                                                            CategoryConfig("Halvern.Hot", Severity::All)};
    followed.AddConfig(recordAll);
    followed.SetAutogenerateCategories(true);

    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The lambda captures the locals by reference, so the threads must be joined before any of
        // them goes out of scope.
        threads.emplace_back([&] {
            for (bool first = true; !stop.load(); first = false) {
                followed.Log("plain", Priority{}, Severity::Info, nullptr, "void Halvern::Cold::Worker::Run()");
                followed.Log("hot", Priority{}, Severity::Info, nullptr, "void Halvern::Hot::Worker::Run()");
                // Counted once per thread, after its first pair of messages.
                if (first) ++started;
            }
        });
    }
    while (started.load() < 8)  // every thread logs before the first change
        std::this_thread::yield();
    for (int round = 0; round < 200; ++round) {
        const bool even = round % 2 == 0;
        // The new configuration comes first, the one it replaces second. Round 0 replaces
        // `recordAll`, which was added above, so each call names the configuration that is then in
        // place.
        loader->changed.Raise(even ? recordHotOnly : recordAll, even ? recordAll : recordHotOnly);
    }
    // Round 199 is odd and leaves `recordAll` in place; this last change makes `recordHotOnly` the
    // final one.
    loader->changed.Raise(recordHotOnly, recordAll);
    stop.store(true);
    for (std::thread& thread : threads)
        thread.join();

    // The built-in output never came back in between, and the last list holds the category filters alone.
    const auto list = followed.OutputConfigurations();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->config, recordHotOnly);
    EXPECT_TRUE(engine.Log().Messages(LogType::Log).empty());
    auto& recording = dynamic_cast<RecordingOutput&>(*list[0]->output);
    // The threads may have left any number of lines here, so only the growth from this point is
    // checked.
    const std::size_t before = recording.Lines().size();
    followed.Log("plain", Priority{}, Severity::Info, nullptr, "void Halvern::Cold::Worker::Run()");
    followed.Log("hot", Priority{}, Severity::Info, nullptr, "void Halvern::Hot::Worker::Run()");
    const auto lines = recording.Lines();
    // "plain" matches just "Halvern", which takes errors only, and is dropped; "hot" matches
    // "Halvern.Hot" and is the one new line.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back().message, "hot");
}

}  // namespace
