/*
 * Covers the stored state of the spin: the tick count of the next free spin, kept as text, the
 * watched flag, kept as an integer, and two flags and an event that live in memory. The remaining
 * time is the stored ticks minus the local clock, so zero or less means the spin is due.
 * Unreadable text counts as 0. Stored values outlast a call, whereas flags and handlers in memory
 * are reset for each engine run.
 */
#include "game/trade/spin/SpinState.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SpinState;

struct StoredCase {
    const char* name;
    std::optional<std::string> stored;  // none: the key is missing
    std::int64_t ticks;
};

class SpinStoredTest : public testing::TestWithParam<StoredCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(SpinStoredTest, NextSpinReadsTolerantly)
{
    // A missing key is left unwritten, which keeps it apart from a key holding an empty text.
    if (GetParam().stored) Engine::PlayerPrefs::SetString(SpinState::kNextSpinKey, *GetParam().stored);
    EXPECT_EQ(SpinState::NextSpinTicks(), GetParam().ticks);
}

// "9223372036854775808" is one more than a signed 64-bit integer can hold and reads as 0 instead
// of wrapping. "-1" is a valid number and is kept.
INSTANTIATE_TEST_SUITE_P(Cases, SpinStoredTest,
                         testing::Values(StoredCase{"Missing", std::nullopt, 0}, StoredCase{"Empty", "", 0},
                                         StoredCase{"Letters", "abc", 0}, StoredCase{"Fraction", "12.5", 0},
                                         StoredCase{"PastTheRange", "9223372036854775808", 0},
                                         StoredCase{"Ticks", "638765000000000000", 638765000000000000},
                                         StoredCase{"Negative", "-1", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class SpinStateTest : public testing::Test {
protected:
    SpinStateTest() { Engine::Clock::SetSource(clock); }
    ~SpinStateTest() override { Engine::Clock::ResetSource(); }

    Engine::TestEngine engine;
    std::shared_ptr<Engine::FakeClock> clock = std::make_shared<Engine::FakeClock>();
};

TEST_F(SpinStateTest, AMissingTimeReadsAsZeroSoTheSpinIsDue)
{
    EXPECT_EQ(SpinState::nextSpinTime(), "0");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(SpinState::kNextSpinKey)) << "reading writes nothing";
    // 0 minus the current ticks gives the negated clock, which is negative and so counts as due.
    EXPECT_EQ(SpinState::TicksUntilFreeSpin(), -Engine::Clock::LocalTicks());
}

// The minimum minus a positive clock value would overflow, so the result stops at the minimum. The
// maximum minus the same value fits and is exact.
TEST_F(SpinStateTest, TheRemainingTimeSaturatesAtTheEndsOfTheRange)
{
    using Limits = std::numeric_limits<std::int64_t>;
    Engine::PlayerPrefs::SetString(SpinState::kNextSpinKey, std::to_string(Limits::min()));
    EXPECT_EQ(SpinState::TicksUntilFreeSpin(), Limits::min());
    Engine::PlayerPrefs::SetString(SpinState::kNextSpinKey, std::to_string(Limits::max()));
    EXPECT_EQ(SpinState::TicksUntilFreeSpin(), Limits::max() - Engine::Clock::LocalTicks());
}

TEST_F(SpinStateTest, MarkingTheFreeSpinUsedStoresTheTimeAndClearsTheFlagTogether)
{
    SpinState::spinIsFree() = true;
    // Four hours at 10,000,000 ticks a second are 144,000,000,000 ticks. The fake clock is not
    // advanced in between, so exactly that much remains after the call.
    const std::int64_t next = Engine::Clock::LocalTicks() + 4 * 3600 * 10'000'000LL;
    SpinState::MarkFreeSpinUsed(next);
    EXPECT_FALSE(SpinState::spinIsFree());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(SpinState::kNextSpinKey), std::to_string(next));
    EXPECT_EQ(SpinState::TicksUntilFreeSpin(), 4 * 3600 * 10'000'000LL);
}

TEST_F(SpinStateTest, TheWatchedFlagIsTheIntegerOne)
{
    EXPECT_FALSE(SpinState::hasRewardedBeenWatched());
    SpinState::SetRewardedWatched(true);
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SpinState::kRewardedWatchedKey, -1), 1);
    Engine::PlayerPrefs::SetInt(SpinState::kRewardedWatchedKey, 2);
    // A stored 2 does not count as watched; the flag is compared with 1, not tested for being
    // non-zero.
    EXPECT_FALSE(SpinState::hasRewardedBeenWatched());
    SpinState::SetRewardedWatched(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(SpinState::kRewardedWatchedKey, -1), 0);
}

// A plain test, because it needs two engines one after the other. The inner scope ends the first
// run before the second begins, and `raised` is declared outside since the handler refers to it.
TEST(SpinStateRunTest, FlagsAndHandlersStartCleanWithEveryRun)
{
    int raised = 0;
    {
        Engine::TestEngine engine;
        SpinState::spinIsFree() = true;
        SpinState::freeSpinComplete() = true;
        (void)SpinState::OnWheelSpinBecameFree().Connect([&raised] { ++raised; });
        SpinState::OnWheelSpinBecameFree().Raise();
        EXPECT_EQ(raised, 1);
    }
    Engine::TestEngine next;
    EXPECT_FALSE(SpinState::spinIsFree());
    EXPECT_FALSE(SpinState::freeSpinComplete());
    // The handler of the first run must be gone: with it still connected, `raised` would reach 2.
    SpinState::OnWheelSpinBecameFree().Raise();
    EXPECT_EQ(raised, 1);
}

}  // namespace
