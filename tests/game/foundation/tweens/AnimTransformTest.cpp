/*
 * Checks AnimTransform, which moves an object from a fixed start towards another object's
 * transform. As the target may move, vanish or be absent from the start, the tests step a run
 * partway, change the target and compare the position with hand-computed fractions.
 */
#include "game/foundation/tweens/AnimTransform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

constexpr double kFrame = 0.125;

class AnimTransformTest : public testing::Test {
protected:
    AnimTransformTest()
    {
        target.transform().SetPosition(Vector3(8, 0, 0));
        engine.StepFrames(2, kFrame);
    }

    Engine::TestEngine engine;
    Engine::GameObject& mover = engine.CreateObject("Mover");
    Engine::GameObject& target = engine.CreateObject("Target");
};

TEST_F(AnimTransformTest, AMovingTargetIsFollowed)
{
    mover.AddComponent<Game::AnimTransform>().Animate(Vector3(0, 0, 0), target.transform(), 0.5f);
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(mover.transform().position(), Vector3(4, 0, 0));
    target.transform().SetPosition(Vector3(0, 8, 0));
    // The end is read anew during the run: the object lands on the target's new place, not on the
    // (8, 0, 0) it had at the start.
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(mover.transform().position(), Vector3(0, 8, 0));
}

TEST_F(AnimTransformTest, ATargetGoneMidRunLeavesTheRunEndingWhereItWasLastSeen)
{
    bool done = false;
    mover.AddComponent<Game::AnimTransform>().Animate(Vector3(0, 0, 0), target.transform(), 1.0f,
                                                      [&done] { done = true; });
    engine.StepFrames(2, kFrame);
    target.transform().SetPosition(Vector3(16, 0, 0));
    engine.Step(kFrame);  // last seen at x = 16
    Engine::Destroy(target);
    // Progress is now 5/8, and 16 x 5/8 = 10: the run goes on towards the remembered point without
    // the object.
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(mover.transform().position(), Vector3(10, 0, 0));  // 5/8 of the way
    // Nine frames in all, one more than the one-second run needs.
    engine.StepFrames(4, kFrame);
    EXPECT_EQ(mover.transform().position(), Vector3(16, 0, 0));
    EXPECT_TRUE(done);
}

TEST_F(AnimTransformTest, WithoutATargetTheRunHoldsItsStart)
{
    mover.AddComponent<Game::AnimTransform>().Animate(Vector3(1, 2, 3), nullptr, 0.25f);
    engine.StepFrames(3, kFrame);
    // The object began elsewhere, so the start is still applied although there is nothing to move
    // towards.
    EXPECT_EQ(mover.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"AnimTransform on 'Mover' has no target; it stays at its start."});
}

TEST_F(AnimTransformTest, TheDefaultRunTakesASecond)
{
    mover.AddComponent<Game::AnimTransform>().Animate(Vector3(0, 0, 0), target.transform());
    // Half a second brings it halfway to x = 8, so the run without a given duration lasts one
    // second.
    engine.StepFrames(4, kFrame);
    EXPECT_EQ(mover.transform().position(), Vector3(4, 0, 0));
}

}  // namespace
