/*
 * Checks the static Log front end, from its first use to filtering by configuration, and the
 * composite formatting behind its Format calls. The program's logger is built once per process, so
 * the first-use test runs in a child process that registers two loaders, starts four threads and
 * reports through its exit code. The other tests run in the test process and read the captured
 * engine log, or look at the formatter's result directly. A table of cases covers the format
 * syntax and its error texts.
 */
#include "framework/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"
#include "framework/core/logging/Logger.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/utility/CompositeFormat.h"
#include "tests/framework/core/logging/LoggingFakes.h"
#include "tests/support/TestEngine.h"

// Loaders that the program's logger finds in the registry on its first use (registered only in the child process
// of the first-use test).
namespace LogTests {

// Atomic because the build may run on any of the four threads, while the main thread reads the
// result.
std::atomic<int> loads{0};
// Starts as true so that a Load that never ran also shows up as a failure; only a real call can
// set it to false.
std::atomic<bool> createdInsideLoad{true};

// Logs while it is being loaded, which is the hard case: the logger that would handle those lines
// is still under construction.
class LoggingLoader : public Halvern::Object, public Halvern::FilteredLogger::ILoggerOutputConfigLoader {
    HALVERN_OBJECT(LoggingLoader)

    ConfigChangedEvent& LoggerOutputConfigChangedFrom() override { return changed; }
    bool AutogenerateCategories() const override { return true; }
    std::shared_ptr<Halvern::FilteredLogger::ILoggerOutputConfig> Load() override
    {
        ++loads;
        // Expected to be false, as the logger counts as created only when its build is complete.
        createdInsideLoad = Halvern::Log::IsCreated();
        Halvern::Log::Warning("reading the logger config");  // would recurse, or wait for itself, if it reached us
        HALVERN_LOG.Error("logger config node missing");
        // Lets warnings and errors through but not infos, so that a dropped info line later proves
        // that this configuration is in use.
        return LoggingTests::MakeReplacingConfig(Halvern::FilteredLogger::Severity::Warning |
                                                 Halvern::FilteredLogger::Severity::Error);
    }

    // LoggerOutputConfigChangedFrom returns a reference to this event, so it has to live as long
    // as the loader.
    ConfigChangedEvent changed;
};

// Fails during the build. The logger is expected to report it by its registered name and carry on
// with the other loader.
class ThrowingLoader : public Halvern::Object, public Halvern::FilteredLogger::ILoggerOutputConfigLoader {
    HALVERN_OBJECT(ThrowingLoader)

    ConfigChangedEvent& LoggerOutputConfigChangedFrom() override { return changed; }
    bool AutogenerateCategories() const override { return false; }
    std::shared_ptr<Halvern::FilteredLogger::ILoggerOutputConfig> Load() override
    {
        throw std::runtime_error("corrupt built-in config");
    }

    ConfigChangedEvent changed;
};

// Runs in a fresh process: the program's logger is built once per process and never again.
[[noreturn]] void LogFromSeveralThreadsAtFirstUse()
{
    using Engine::LogType;
    // The registrations have to come before the first log call, because the logger looks up its
    // loaders while it is being built and does not repeat that.
    Halvern::RegisterCoreTypes();
    Halvern::Utility::ReflectionUtility::RegisterModule("log_first_use_tests", [](Halvern::TypeRegistrar& types) {
        types.Add<LoggingLoader>("LogTests.LoggingLoader")
            .Interface<Halvern::FilteredLogger::ILoggerOutputConfigLoader>();
        types.Add<ThrowingLoader>("LogTests.ThrowingLoader")
            .Interface<Halvern::FilteredLogger::ILoggerOutputConfigLoader>();
    });
    Engine::Debug::SetEcho(false);
    // Has to exist before the threads start, or the lines written during the build would be
    // missed.
    Engine::LogCapture capture;
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // counter is shared by reference and outlives the threads, which are joined below.
        threads.emplace_back([&ready, i] {
            ++ready;
            while (ready.load() < 4) {
            }  // all four reach the first use together
            Halvern::Log::Warning("thread " + std::to_string(i));
        });
    }
    // After the joins no thread is still logging, so the checks below see the complete capture.
    for (std::thread& thread : threads)
        thread.join();
    // The build is finished here, so this line meets the loaded configuration and should be
    // dropped.
    Halvern::Log::Info("filtered by the loaded config");

    // Failures are collected as text, because test expectations made in the child process would
    // not reach the parent; only the exit code does.
    std::string failures;
    // Four threads raced for the first use, but the configuration may be loaded only once.
    if (loads.load() != 1) failures += "Load ran " + std::to_string(loads.load()) + " times\n";
    if (createdInsideLoad.load()) failures += "IsCreated was true inside Load\n";
    if (!Halvern::Log::IsCreated()) failures += "IsCreated is false after the build\n";
    if (!capture.Contains(LogType::Warning, "reading the logger config")) failures += "the loader's warning is lost\n";
    if (!capture.Contains(LogType::Error, "logger config node missing")) failures += "the loader's error is lost\n";
    if (!capture.Contains(LogType::Error,
                          "Logger output config loader 'LogTests.ThrowingLoader' failed and is "
                          "skipped: corrupt built-in config"))
        failures += "the failing loader is not reported\n";
    for (int i = 0; i < 4; ++i) {
        if (!capture.Contains(LogType::Warning, "thread " + std::to_string(i))) failures += "a thread's line is lost\n";
    }
    if (capture.Contains(LogType::Log, "filtered by the loaded config")) failures += "the loaded config is not used\n";
    // The captured log goes out with the failures, since it disappears with this process.
    if (!failures.empty()) std::fprintf(stderr, "%s%s", failures.c_str(), capture.Dump().c_str());
    std::exit(failures.empty() ? 0 : 1);
}

}  // namespace LogTests

namespace {

using Engine::LogType;

class LogTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

TEST_F(LogTest, WritesEachSeverityToTheConsoleBeforeTheLoggerExists)
{
    Halvern::Log::Info("hello");
    Halvern::Log::Warning(std::string("careful"));
    Halvern::Log::ErrorFormat("{0} of {1}", 3, "four");
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "hello"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Warning, "careful"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Error, "3 of four"));
}

TEST_F(LogTest, ABadFormatLogsTheTextAndANoteAndNeverThrows)
{
    // An argument that no placeholder uses is not an error, so the text is written without a note.
    Halvern::Log::InfoFormat("no placeholder", 1);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "no placeholder"));
    EXPECT_NO_THROW(Halvern::Log::ErrorFormat("{1", 1));
    // The unclosed placeholder leaves the text as it was given and appends the reason in brackets.
    EXPECT_TRUE(engine.Log().Contains(LogType::Error, "{1 (format error: Input string was not in a correct format.)"));
    // Run on a thread of its own, because an exception that escapes a thread function ends the
    // whole process. The format asks for {1} although only one argument is given.
    std::thread worker([] { Halvern::Log::WarningFormat("{0}{1}", "only one"); });
    worker.join();
    // One call gives one line even when the format fails: the text and the note are not logged
    // separately.
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 1u);
}

TEST_F(LogTest, PointerArgumentsAreWrittenAsWhatTheyPointAt)
{
    // A null pointer is written as nothing, which leaves the two bars side by side, while a C
    // string is written as text and not as its first character.
    int number = 42;
    const int* pointer = &number;
    const int* none = nullptr;
    EXPECT_EQ(Halvern::CompositeFormatOf("{0}|{1}|{2}", pointer, none, "text").Text(), "42||text");
}

TEST_F(LogTest, BuildersRunOnlyWhenTheLineIsWritten)
{
    int built = 0;
    Halvern::Log::Info([&] {
        ++built;
        return std::string("lazy");
    });
    // Exactly one call: the builder is neither skipped nor run a second time for the same line.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "lazy"));
}

TEST(LogFirstUseDeathTest, BuildsTheProgramsLoggerOnceWhileOtherThreadsWait)
{
    // In this style the child runs the test binary anew instead of continuing from a fork of this
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where no logger exists yet
    EXPECT_EXIT(LogTests::LogFromSeveralThreadsAtFirstUse(), testing::ExitedWithCode(0), "");
}

TEST_F(LogTest, ConfigurationCallsReachTheInstalledLogger)
{
    LoggingTests::RegisterLoggingTestTypes();
    Halvern::FilteredLogger::Logger logger{{}};
    // Declared after the logger, so it is destroyed first and the installation ends while the
    // logger still exists.
    LoggingTests::ScopedBackend installed(logger);
    using Halvern::FilteredLogger::Severity;
    const auto release = LoggingTests::MakeReplacingConfig(Severity::Warning | Severity::Error);

    // The same pointer is passed to RemoveConfig below, which takes the filter away again.
    Halvern::Log::AddConfig(release);
    EXPECT_FALSE(Halvern::Log::CanDisplayLog(Severity::Info));
    EXPECT_TRUE(Halvern::Log::CanDisplayLog(Halvern::Priority{3}, Severity::Error));
    EXPECT_TRUE(Halvern::Log::CanDisplayLog(nullptr, Severity::Info));  // no configuration named: anything goes
    // The added configuration also decides for the logger's default output configuration when that
    // one is named explicitly.
    EXPECT_FALSE(Halvern::Log::CanDisplayLog(logger.DefaultOutputConfiguration().get(), Severity::Info));
    Halvern::Log::Info("hidden");
    Halvern::Log::RemoveConfig(release);
    Halvern::Log::Info("shown");
    EXPECT_TRUE(Halvern::Log::CanDisplayLog(Severity::Info));
    // Only the line written after the removal arrives; "hidden" was dropped and is not delivered
    // later.
    EXPECT_EQ(engine.Log().Messages(LogType::Log), std::vector<std::string>{"shown"});
}

// One row of the format table. The expected text is the formatted output when ok is true and the
// error message otherwise.
struct FormatCase {
    const char* name;
    const char* format;
    bool ok;
    const char* expected;
};

class CompositeFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTest, FormatsOrReportsTheError)
{
    const FormatCase& row = GetParam();
    // Every row gets the same three arguments: {0} is "a", {1} is 2.5 and {2} is 1234567. Index 3
    // is therefore the first one out of range.
    Halvern::FormatResult result = Halvern::CompositeFormatOf(row.format, std::string("a"), 2.5, 1234567);
    EXPECT_EQ(result.ok(), row.ok);
    EXPECT_EQ(row.ok ? result.Text() : result.Error(), row.expected);
}

// A positive alignment pads on the left, so {0,5} gives four spaces and "a"; a negative one pads
// on the right, so {0,-3} gives "a" and two spaces. N0 groups thousands without decimals, and F2
// writes two decimals, turning 2.5 into 2.50. The row names become part of the test names, so they
// have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositeFormatTest,
    testing::Values(FormatCase{"Plain", "x {0} y", true, "x a y"}, FormatCase{"Escapes", "{{x}}", true, "{x}"},
                    FormatCase{"RightAligned", "{0,5}", true, "    a"},
                    FormatCase{"LeftAligned", "[{0,-3}]", true, "[a  ]"},
                    FormatCase{"NumberFormat", "{2:N0} {1:F2}", true, "1,234,567 2.50"},
                    FormatCase{"DefaultDouble", "{1}", true, "2.5"},
                    FormatCase{"IndexPastArguments", "{0}{3}", false, Halvern::kFormatIndexError.data()},
                    FormatCase{"StrayClose", "a}b", false, "Input string was not in a correct format."},
                    FormatCase{"Unclosed", "{0", false, "Input string was not in a correct format."},
                    FormatCase{"NotAnIndex", "{x}", false, "Input string was not in a correct format."},
                    FormatCase{"BadAlignment", "{0,}", false, "Input string was not in a correct format."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
