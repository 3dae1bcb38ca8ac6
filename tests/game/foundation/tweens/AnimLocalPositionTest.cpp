/*
 * Checks AnimLocalPosition on a child of a shifted parent: the delay, the local coordinates and
 * the removal at the end.
 */
#include "game/foundation/tweens/AnimLocalPosition.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

constexpr double kFrame = 0.125;

TEST(AnimLocalPositionTest, ADelayedMoveLeavesTheObjectWhereItIsUntilItsStart)
{
    Engine::TestEngine engine;
    Engine::GameObject& parent = engine.CreateObject("Panel");
    parent.transform().SetPosition(Vector3(100, 0, 0));
    Engine::GameObject& child = parent.CreateChild("Item");
    child.transform().SetLocalPosition(Vector3(7, 7, 7));
    engine.StepFrames(2, kFrame);

    child.AddComponent<Game::AnimLocalPosition>().Animate(0.25f, Vector3(0, 0, 0), Vector3(4, 0, 0));
    // Still within the 0.25 s delay, so the given start of 0 has not been applied either.
    engine.Step(kFrame);
    EXPECT_EQ(child.transform().localPosition(), Vector3(7, 7, 7));
    engine.StepFrames(3, kFrame);  // the default half second is half over
    EXPECT_EQ(child.transform().localPosition(), Vector3(2, 0, 0));
    // The parent's 100 is added on top of the local 2, so the tween writes local and not world
    // coordinates.
    EXPECT_EQ(child.transform().position(), Vector3(102, 0, 0));
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(child.transform().localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(child.GetComponent<Game::AnimLocalPosition>(), nullptr);
}

}  // namespace
