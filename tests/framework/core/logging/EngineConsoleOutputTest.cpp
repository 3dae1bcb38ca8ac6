/*
 * Checks which engine log type each severity is written as. Each table row pairs a severity with
 * the expected type, and the test logs twice per row, without and with a context object, then
 * reads the entries back from the test engine.
 */
#include "framework/core/logging/EngineConsoleOutput.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::FilteredLogger::EngineConsoleOutput;
using Halvern::FilteredLogger::Severity;

struct ConsoleCase {
    const char* name;
    Severity severity;
    // Empty where the output must write nothing, as for a combination of severities.
    std::optional<LogType> written;
};

class EngineConsoleOutputTest : public testing::TestWithParam<ConsoleCase> {
protected:
    Engine::TestEngine engine;
    EngineConsoleOutput output;
};

TEST_P(EngineConsoleOutputTest, WritesTheSingleSeveritiesWithOrWithoutContext)
{
    Engine::GameObject& card = engine.CreateObject("Card");
    output.Log("plain", Halvern::Priority{}, GetParam().severity);
    output.Log("linked", Halvern::Priority{}, GetParam().severity, &card);
    const auto entries = engine.Log().Entries();
    // Rows without a type end here, since the checks below dereference the optional.
    if (!GetParam().written) {
        EXPECT_TRUE(entries.empty()) << engine.Log().Dump();
        return;
    }
    // Fatal, because a shorter list would be indexed past its end below.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, *GetParam().written);
    EXPECT_EQ(entries[0].message, "plain");
    // An entry logged without a context object carries the id 0.
    EXPECT_EQ(entries[0].contextId, 0);
    EXPECT_EQ(entries[1].type, *GetParam().written);
    EXPECT_EQ(entries[1].contextName, "Card");
}

INSTANTIATE_TEST_SUITE_P(Table, EngineConsoleOutputTest,
                         testing::Values(ConsoleCase{"Info", Severity::Info, LogType::Log},
                                         ConsoleCase{"Warning", Severity::Warning, LogType::Warning},
                                         ConsoleCase{"Error", Severity::Error, LogType::Error},
                                         ConsoleCase{"None", Severity::None, std::nullopt},
                                         ConsoleCase{"Combined", Severity::Warning | Severity::Error, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
