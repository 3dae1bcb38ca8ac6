/*
 * Tests a counting semaphore that raises `Locked` when its count leaves 0 and `Unlocked` when it
 * comes back to 0. The fixture writes both events into one list, so a test can check their order
 * and number together with the count.
 */
#include "framework/core/Semaphore.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "tests/support/TestEngine.h"

namespace {

class SemaphoreTest : public testing::Test {
protected:
    SemaphoreTest()
    {
        semaphore.Locked.Connect([this] { events.push_back("Locked"); });
        semaphore.Unlocked.Connect([this] { events.push_back("Unlocked"); });
    }

    Engine::TestEngine engine;
    Halvern::Semaphore semaphore;
    std::vector<std::string> events;
};

TEST_F(SemaphoreTest, FiresOnlyOnTheFirstHoldAndTheLastRelease)
{
    semaphore.Raise();
    semaphore.Raise();
    EXPECT_EQ(events, std::vector<std::string>{"Locked"});
    EXPECT_EQ(semaphore.Value(), 2);
    semaphore.Release();
    EXPECT_TRUE(semaphore.IsLocked());
    EXPECT_EQ(events, std::vector<std::string>{"Locked"});
    semaphore.Release();
    EXPECT_TRUE(semaphore.IsUnlocked());
    // The count is back at 0 here, so this is a first hold again: going from 0 to 1 fires a second
    // `Locked`.
    semaphore.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"Locked", "Unlocked", "Locked"}));
}

TEST_F(SemaphoreTest, ReleaseWithoutAHolderIsReportedAndChangesNothing)
{
    constexpr const char* kMessage = "Semaphore exception: Value is 0 when trying to release";
    std::optional<std::string> reported;
    const auto onWouldThrow =
        Engine::MakeDelegate<const std::exception&>([&](const std::exception& error) { reported = error.what(); });
    Halvern::Exceptions::WouldThrow.Add(onWouldThrow);
    // The error can arrive as a thrown exception or through `WouldThrow` alone; both paths fill
    // `reported`, so the test holds in either mode.
    try {
        semaphore.Release();
    } catch (const Halvern::Exception& error) {
        reported = error.what();
    }
    Halvern::Exceptions::WouldThrow.Remove(onWouldThrow);

    EXPECT_EQ(reported, kMessage);
    EXPECT_EQ(semaphore.Value(), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
