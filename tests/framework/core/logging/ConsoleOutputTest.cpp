/*
 * Checks that this output writes each message of a single severity as one line to standard output
 * and leaves the engine's log empty.
 */
#include "framework/core/logging/ConsoleOutput.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Halvern::FilteredLogger::ConsoleOutput;
using Halvern::FilteredLogger::Severity;

TEST(ConsoleOutputTest, WritesOneLinePerSingleSeverityToStandardOutput)
{
    Engine::TestEngine engine;
    Engine::GameObject& card = engine.CreateObject("Card");
    ConsoleOutput output;
    testing::internal::CaptureStdout();
    output.Log("info", Halvern::Priority{}, Severity::Info);
    output.Log("warning", Halvern::Priority{}, Severity::Warning, &card);  // the context is not written
    output.Log("error", Halvern::Priority{}, Severity::Error);
    // Neither a combination of severities nor none at all counts as a single severity, so both
    // messages are dropped and the captured text ends after "error".
    output.Log("combined", Halvern::Priority{}, Severity::All);
    output.Log("none", Halvern::Priority{}, Severity::None);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "info\nwarning\nerror\n");
    EXPECT_TRUE(engine.Log().Entries().empty());
}

}  // namespace
