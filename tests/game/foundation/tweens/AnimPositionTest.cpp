/*
 * Checks that AnimPosition writes world coordinates, using a child whose parent is shifted by 100,
 * and that a run without a given duration takes one second.
 */
#include "game/foundation/tweens/AnimPosition.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

TEST(AnimPositionTest, MovesTheWorldPositionOverTheDefaultSecond)
{
    Engine::TestEngine engine;
    Engine::GameObject& parent = engine.CreateObject("Panel");
    parent.transform().SetPosition(Vector3(100, 0, 0));
    Engine::GameObject& child = parent.CreateChild("Item");
    engine.StepFrames(2, 0.125);
    child.AddComponent<Game::AnimPosition>().Animate(Vector3(0, 0, 0), Vector3(8, 0, 0));
    engine.StepFrames(4, 0.125);
    EXPECT_EQ(child.transform().position(), Vector3(4, 0, 0));
    // World 4 under a parent at 100 is local -96.
    EXPECT_EQ(child.transform().localPosition(), Vector3(-96, 0, 0));
}

}  // namespace
