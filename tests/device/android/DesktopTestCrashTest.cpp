#include "device/android/DesktopTestCrash.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "device/android/FakeTestCrash.h"
#include "device/android/TestCrash.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::Android::DesktopTestCrash;

TEST(DesktopTestCrash, TheReportNamesTheUncaughtExceptionAndIsAppended)
{
    Engine::TestEngine engine;
    const std::filesystem::path report = engine.DataFolder() / DesktopTestCrash::kReportFileName;
    ASSERT_TRUE(DesktopTestCrash::WriteReport(report, "This is a test crash, ignore."));
    ASSERT_TRUE(DesktopTestCrash::WriteReport(report, "second"));
    EXPECT_EQ(Engine::Slurp(report),
              "FATAL EXCEPTION: main\njava.lang.RuntimeException: This is a test crash, ignore.\n"
              "FATAL EXCEPTION: main\njava.lang.RuntimeException: second\n");
    // The folder "missing" does not exist; the writer answers false and leaves creating it to the
    // caller.
    EXPECT_FALSE(DesktopTestCrash::WriteReport(engine.DataFolder() / "missing" / "report.txt", "x"));
}

// In a process of its own: the crash ends it.
TEST(DesktopTestCrashDeathTest, TheCrashEndsTheProcessWithItsReport)
{
    // The threadsafe style starts the test binary afresh for the child, so a plain fork cannot
    // copy locks held by other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Engine::TestEngine engine;
            Device::Android::TestCrash::Get()->Crash("This is a test crash, ignore.");
        },
        testing::ExitedWithCode(1), "java.lang.RuntimeException: This is a test crash, ignore.");
}

TEST(DesktopTestCrash, ATestSetsARecordingCrashForTheEngineRun)
{
    {
        Engine::TestEngine engine;
        const auto fake = std::make_shared<Device::Android::FakeTestCrash>();
        Device::Android::TestCrash::Set(fake);
        Device::Android::TestCrash::Get()->Crash("boom");
        EXPECT_EQ(fake->crashes, std::vector<std::string>{"boom"});
    }
    // The first run ended with the fake still set, so the desktop type here shows that the next
    // run starts clean.
    Engine::TestEngine engine;
    EXPECT_NE(dynamic_cast<DesktopTestCrash*>(Device::Android::TestCrash::Get().get()), nullptr);
}

}  // namespace
