/*
 * Checks which scale AnimScale starts from: the one the object has when Animate is called.
 */
#include "game/foundation/tweens/AnimScale.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr double kFrame = 0.125;

TEST(AnimScaleTest, StartsFromTheScaleTheObjectHasWhenItStarts)
{
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Badge");
    object.transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    engine.StepFrames(2, kFrame);
    bool done = false;
    object.AddComponent<Game::AnimScale>().Animate(Engine::Vector3(9, 9, 9), Engine::Vector3(4, 4, 4), 0.5f,
                                                   [&done] { done = true; });
    object.transform().SetLocalScale(Engine::Vector3(7, 7, 7));  // after the capture: not the start
    engine.StepFrames(2, kFrame);
    // Halfway from 2 to 4 is 3. A start at the passed 9 would give 6.5, and one at the later 7
    // would give 5.5.
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(3, 3, 3));
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(object.transform().localScale(), Engine::Vector3(4, 4, 4));
    EXPECT_TRUE(done);
}

}  // namespace
