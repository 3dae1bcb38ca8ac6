#include "framework/core/Log.h"

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "framework/core/utility/CompositeFormat.h"
#include "tests/support/TestEngine.h"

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
    Halvern::Log::InfoFormat("no placeholder", 1);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "no placeholder"));
    EXPECT_NO_THROW(Halvern::Log::ErrorFormat("{1", 1));
    EXPECT_TRUE(engine.Log().Contains(LogType::Error, "{1 (format error: Input string was not in a correct format.)"));
    std::thread worker([] { Halvern::Log::WarningFormat("{0}{1}", "only one"); });
    worker.join();
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 1u);
}

TEST_F(LogTest, PointerArgumentsAreWrittenAsWhatTheyPointAt)
{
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
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "lazy"));
}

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
    Halvern::FormatResult result = Halvern::CompositeFormatOf(row.format, std::string("a"), 2.5, 1234567);
    EXPECT_EQ(result.ok(), row.ok);
    EXPECT_EQ(row.ok ? result.Text() : result.Error(), row.expected);
}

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
