/*
 * Steps a test engine by chosen amounts of real time and checks what the static game clock makes
 * of them: a zero first frame, scaling, the cap on one frame and the number of fixed steps.
 */
#include "engine/Time.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Time;

class Sampler : public Engine::Behaviour {
public:
    std::vector<double> times;
    int fixedSteps = 0;

protected:
    void Update() override { times.push_back(Time::time()); }
    void FixedUpdate() override { ++fixedSteps; }
};

TEST(TimeTest, GameTimeIsZeroInTheFirstFrameAndScaled)
{
    Engine::TestEngine engine;
    engine.Step(0.5);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);

    // The first frame's 0.5 s reaches real time only. Scaled time then grows by 0.1, 0.05 and 0,
    // while unscaled time ends at three steps of 0.1.
    engine.Step(0.1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.1);
    Time::timeScale = 0.5;
    engine.Step(0.1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.15);
    Time::timeScale = 0;
    engine.Step(0.1);
    EXPECT_DOUBLE_EQ(Time::time(), 0.15);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.3);
    EXPECT_EQ(Time::frameCount(), 4);
}

TEST(TimeTest, OneFrameStepIsCappedAndFixedStepsCatchUp)
{
    Engine::TestEngine engine;
    auto& sampler = engine.CreateObject("Sampler").AddComponent<Sampler>();
    engine.Step();
    engine.Step(5.0);  // a long stall: game time moves by the cap only
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime, 1e-12);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.0 + Engine::TestEngine::kFrameSeconds);
    EXPECT_EQ(sampler.fixedSteps, 16);  // floor(0.3333 / 0.02)
    // The capped frame left 0.3333 - 0.32 = 0.0133 s over, so 1.3333 s in all holds 66 whole steps
    // of 0.02 s.
    engine.StepFrames(50, 0.02);
    EXPECT_EQ(sampler.fixedSteps, 66);
}

}  // namespace
