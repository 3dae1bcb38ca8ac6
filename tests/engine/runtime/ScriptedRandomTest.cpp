/*
 * Checks that ScriptedRandom replays integers and floats from two separate queues, and that
 * running dry or queueing a bad float throws. Tests built on it thus fail at the faulty draw
 * instead of continuing with a made-up value.
 */
#include "engine/runtime/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using Engine::ScriptedRandom;

TEST(ScriptedRandomTest, ReturnsEachQueueInOrderThenFailsLoudly)
{
    ScriptedRandom script({7, 8}, {0.5f});
    // Appends behind the constructor's values: integers 7, 8, 9 and floats 0.5, 1.0.
    script.QueueUInts({9});
    script.QueueFloats({1.0f});
    EXPECT_EQ(script.NextUInt(), 7u);
    EXPECT_EQ(script.NextFloat01(), 0.5f);
    EXPECT_EQ(script.NextUInt(), 8u);
    EXPECT_EQ(script.NextUInt(), 9u);
    EXPECT_EQ(script.NextFloat01(), 1.0f);
    EXPECT_THROW((void)script.NextUInt(), std::logic_error);
    EXPECT_THROW((void)script.NextFloat01(), std::logic_error);
}

TEST(ScriptedRandomTest, RefusesFloatsOutsideTheUnitInterval)
{
    ScriptedRandom script;
    EXPECT_THROW(script.QueueFloats({1.5f}), std::invalid_argument);
    EXPECT_THROW(script.QueueFloats({-0.1f}), std::invalid_argument);
    // NaN compares false with both bounds, so a plain "below 0 or above 1" test would let it in.
    EXPECT_THROW(script.QueueFloats({std::numeric_limits<float>::quiet_NaN()}), std::invalid_argument);
    EXPECT_EQ(script.RemainingFloats(), 0u);
}

}  // namespace
