/*
 * Drives a trail renderer on a moving object through frames of 0.1 s and checks which points it
 * holds. SetUp runs the first frame, so a test begins with one recorded point at the start
 * position, and MoveAndStep then moves the ball before it runs the next frame.
 */
#include "engine/world/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Vector3;

class TrailRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        trail.time = 0.35f;
        trail.minVertexDistance = 0.5f;
        engine.Step(0.1);  // first frame: the start point
    }

    // Move the ball by `dx` and run a frame of 0.1 s.
    void MoveAndStep(float dx)
    {
        ball.transform().SetPosition(ball.transform().position() + Vector3(dx, 0, 0));
        engine.Step(0.1);
    }

    // Declaration order matters: the ball is made from the engine and the trail from the ball.
    Engine::TestEngine engine;
    Engine::GameObject& ball = engine.CreateObject("Ball");
    Engine::TrailRenderer& trail = ball.AddComponent<Engine::TrailRenderer>();
};

TEST_F(TrailRendererTest, RecordsPointsApartAndDropsOldOnes)
{
    ASSERT_EQ(trail.positionCount(), 1);
    MoveAndStep(0.2f);  // too close to the last point
    EXPECT_EQ(trail.positionCount(), 1);
    // The ball is now 0.2 + 0.4 = 0.6 from the last recorded point, past the 0.5 minimum.
    MoveAndStep(0.4f);
    ASSERT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.GetPosition(1), Vector3(0.6f, 0, 0));
    MoveAndStep(1.0f);
    MoveAndStep(1.0f);  // the first point is 0.4 s old now
    EXPECT_EQ(trail.GetPositions(),
              (std::vector<Vector3>{Vector3(0.6f, 0, 0), Vector3(1.6f, 0, 0), Vector3(2.6f, 0, 0)}));
}

TEST_F(TrailRendererTest, ClearAndEmittingOff)
{
    MoveAndStep(1.0f);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = false;
    MoveAndStep(1.0f);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.emitting = true;
    MoveAndStep(1.0f);
    EXPECT_EQ(trail.positionCount(), 1);
    // An index past the end gives the zero vector.
    EXPECT_EQ(trail.GetPosition(5), Vector3::zero);
}

}  // namespace
