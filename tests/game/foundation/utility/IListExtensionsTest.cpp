/*
 * Checks the random list helpers against exact draws, and then the fairness of the shuffle against
 * a seeded source. Tests that need a known outcome call `Script` before the helper, which replaces
 * the global random source; the statistical test leaves the engine's seeded one in place.
 */
#include "game/foundation/utility/IListExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "tests/support/TestEngine.h"

namespace {

namespace Lists = Game::IListExtensions;
using Strings = std::vector<std::string>;

class IListExtensionsTest : public testing::Test {
protected:
    // Decide the next integer draws exactly: a draw k in a range of width w gives min + k % w.
    void Script(std::initializer_list<std::uint32_t> draws)
    {
        Engine::Random::SetSource(std::make_shared<Engine::ScriptedRandom>(draws, std::initializer_list<float>{}));
    }

    Engine::TestEngine engine;  // seeded
};

TEST_F(IListExtensionsTest, RandomItemPicksTheDrawnIndex)
{
    const Strings list{"a", "b", "c"};
    Script({5, 3});
    // With three elements, draw 5 gives index 5 % 3 = 2, and the following draw 3 gives index 0.
    EXPECT_EQ(Lists::RandomItem(list), "c");
    EXPECT_EQ(Lists::RandomItem(list), "a");
}

TEST_F(IListExtensionsTest, RemoveRandomItemTakesTheDrawnElementOut)
{
    Strings list{"a", "b", "c"};
    Script({1});
    EXPECT_EQ(Lists::RemoveRandomItem(list), "b");
    EXPECT_EQ(list, (Strings{"a", "c"}));
}

TEST_F(IListExtensionsTest, ShuffleSwapsEachPositionWithOneAtOrAfterIt)
{
    Strings list{"a", "b", "c"};
    // The list goes from a b c to c b a, then to c a b. Two draws serve three elements, because
    // the last position has nothing left to swap with.
    Script({2, 1});  // position 0 with 2, then position 1 with 1 + 1 % 2 = 2
    Lists::Shuffle(list);
    EXPECT_EQ(list, (Strings{"c", "a", "b"}));
}

TEST_F(IListExtensionsTest, EmptyListsAreRefused)
{
    Strings empty;
    EXPECT_THROW((void)Lists::RandomItem(empty), std::out_of_range);
    EXPECT_THROW(Lists::RemoveRandomItem(empty), std::out_of_range);
    // Unlike the two pickers, a shuffle has no element to return, so an empty list is simply left
    // as it is.
    Lists::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(IListExtensionsTest, SeededShuffleLeavesOneElementAndSwapsTwoAboutHalfTheTime)
{
    Strings one{"a"};
    Lists::Shuffle(one);
    EXPECT_EQ(one, Strings{"a"});
    int swapped = 0;
    constexpr int kShuffles = 2000;
    for (int i = 0; i < kShuffles; ++i) {
        Strings two{"a", "b"};
        Lists::Shuffle(two);
        if (two.front() == "b") ++swapped;
    }
    // The swaps must lie strictly between 900 and 1100 of 2000. A fair shuffle averages 1000 with
    // a standard deviation of about 22, so the bounds leave more than four deviations on either
    // side.
    EXPECT_GT(swapped, kShuffles * 45 / 100);
    EXPECT_LT(swapped, kShuffles * 55 / 100);
}

}  // namespace
