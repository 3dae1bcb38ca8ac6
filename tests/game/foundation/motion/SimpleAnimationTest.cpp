/*
 * Runs animations to their end, or to an early stop, and checks what they reported on the way.
 * Linear starts a run whose two callbacks write into one list, so the list shows both the values
 * and their order. A run lives on an object of its own that goes away when the run ends, and the
 * Ref to that object is how RunToEnd notices the end. The position tests leave the list empty and
 * look at the moved object and a flag instead.
 */
#include "game/foundation/motion/SimpleAnimation.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SimpleAnimation;

// What a run reported, in order: the values handed to onFrame, and -1 for onComplete.
constexpr float kCompleted = -1.0f;

class SimpleAnimationTest : public testing::Test {
protected:
    SimpleAnimationTest() { engine.Step(); }  // past the first frame, whose game time does not move

    SimpleAnimation& Linear(float time, float delay = 0)
    {
        // Progress lies between 0 and 1, so the -1 written on completion cannot be mistaken for a
        // value from onFrame.
        SimpleAnimation& run = SimpleAnimation::AnimateLinear(
            time, delay, [this](float p) { calls.push_back(p); }, [this] { calls.push_back(kCompleted); });
        // Kept as a Ref because the returned reference is of no use once the run has ended and its
        // object is gone.
        object = run.gameObject();
        return run;
    }

    // Step frames until the run's object is gone, for at most `seconds`; return whether it went.
    bool RunToEnd(double seconds = 3)
    {
        return engine.RunUntil([this] { return !object; }, seconds);
    }

    // The test for an empty list comes first, since back() on an empty vector is undefined.
    [[nodiscard]] bool Completed() const { return !calls.empty() && calls.back() == kCompleted; }

    Engine::TestEngine engine;
    std::vector<float> calls;
    Engine::Ref<Engine::GameObject> object;
};

TEST_F(SimpleAnimationTest, RisesToOneOverItsTimeThenReportsOneTwiceAndCompletes)
{
    Linear(1);
    EXPECT_EQ(object->name, "Animation");
    ASSERT_TRUE(RunToEnd());

    ASSERT_TRUE(Completed());
    // Drops the completion mark, so that the list holds nothing but values from onFrame.
    calls.pop_back();
    // Stops the test on a short list, which the indexes from the end below could not handle.
    ASSERT_GE(calls.size(), 3u);
    // At 60 frames a second a one-second run takes about 60 steps; then onFrame gets 1 once more.
    const std::size_t steps = calls.size() - 1;
    EXPECT_NEAR(static_cast<double>(steps), 60.0, 1.0);
    EXPECT_EQ(calls[calls.size() - 1], 1.0f);
    EXPECT_EQ(calls[calls.size() - 2], 1.0f);
    // Ends before the last value: with 61 values there are 60 steps, and value 60 repeats the 1 of
    // value 59, which a strict comparison would reject.
    for (std::size_t i = 1; i < steps; ++i)
        EXPECT_GT(calls[i], calls[i - 1]) << "step " << i;
    EXPECT_GT(calls.front(), 0.0f);
}

TEST_F(SimpleAnimationTest, StopEndsTheRunWithoutItsFinalCallbacks)
{
    SimpleAnimation& run = Linear(1);
    engine.StepFrames(10);
    // Must be above zero, or the later comparison would also hold for a run that had never
    // started.
    const std::size_t before = calls.size();
    ASSERT_GT(before, 0u);
    run.Stop();
    engine.Step();

    EXPECT_FALSE(object);
    EXPECT_EQ(calls.size(), before);
    // With the frames before, this goes past the run's one second, so a late completion would have
    // shown up.
    engine.StepFrames(70);
    EXPECT_FALSE(Completed());
}

struct InstantCase {
    const char* name;
    float time;
    double timeScale;
};

class SimpleAnimationInstantTest : public SimpleAnimationTest, public testing::WithParamInterface<InstantCase> {};

TEST_P(SimpleAnimationInstantTest, ReachesOneAtTheFirstStep)
{
    // Set before the run starts, so in the paused case the run never sees game time.
    Engine::Time::timeScale = GetParam().timeScale;
    Linear(GetParam().time);
    ASSERT_TRUE(RunToEnd(1));

    EXPECT_EQ(calls, (std::vector<float>{1.0f, 1.0f, kCompleted}));  // the one step, then the final call
    for (float p : calls)
        EXPECT_FALSE(std::isnan(p));
}

// A time of zero or less counts as finished at the first step, even on a stopped clock, where
// dividing the elapsed time by the duration would give 0 / 0.
INSTANTIATE_TEST_SUITE_P(Cases, SimpleAnimationInstantTest,
                         testing::Values(InstantCase{"ZeroTime", 0.0f, 1.0}, InstantCase{"ZeroTimePaused", 0.0f, 0.0},
                                         InstantCase{"NegativeTime", -1.0f, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DelayCase {
    const char* name;
    double seconds;  // of real time after the start, all of it at time scale 0
    bool stepped;    // onFrame has been called
};

class SimpleAnimationDelayTest : public SimpleAnimationTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(SimpleAnimationDelayTest, DelayPassesOnRealTimeThenTheRunWaitsForGameTime)
{
    Engine::Time::timeScale = 0;
    Linear(1, 0.5f);
    // At 60 frames a second the cases run for 24, 36 and 300 frames, on either side of the 30 that
    // the delay of 0.5 s takes.
    engine.StepFrames(static_cast<int>(GetParam().seconds * 60));

    // Once the delay is over, onFrame is called even while the clock stands, but with a progress
    // of 0.
    EXPECT_EQ(!calls.empty(), GetParam().stepped);
    for (float p : calls)
        EXPECT_EQ(p, 0.0f);  // no progress while the game clock stands
    EXPECT_TRUE(object);

    // The run must pick up from here and finish, however long it was held.
    Engine::Time::timeScale = 1;
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(Completed());
}

INSTANTIATE_TEST_SUITE_P(Cases, SimpleAnimationDelayTest,
                         testing::Values(DelayCase{"InTheDelay", 0.4, false}, DelayCase{"AfterTheDelay", 0.6, true},
                                         DelayCase{"LongAfter", 5.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SimpleAnimationPositionTest : public SimpleAnimationTest {
protected:
    Engine::GameObject& mover = engine.CreateObject("Mover");
    Engine::GameObject& target = engine.CreateObject("Target");
    bool completed = false;
};

TEST_F(SimpleAnimationPositionTest, MovesInAStraightLineToAPoint)
{
    mover.transform().SetPosition(Engine::Vector3(0, 0, 0));
    object = SimpleAnimation::AnimatePosition(1, mover.transform(), Engine::Vector3(4, 0, 2), [this] {
                 completed = true;
             }).gameObject();
    engine.StepFrames(30);
    const Engine::Vector3 halfway = mover.transform().position();
    // Half of the one second covers half of the 4 units. A frame moves about 0.067, so the
    // tolerance allows for roughly two frames.
    EXPECT_NEAR(halfway.x, 2.0f, 0.15f);
    EXPECT_NEAR(halfway.z, halfway.x / 2, 1e-5f);  // on the line

    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(completed);
    // An exact comparison: the end point itself is set, not a sum of steps that comes close to it.
    EXPECT_EQ(mover.transform().position(), Engine::Vector3(4, 0, 2));
}

TEST_F(SimpleAnimationPositionTest, FollowsAMovingTargetAndFinishesWhereItWasLastSeen)
{
    target.transform().SetPosition(Engine::Vector3(10, 0, 0));
    object = SimpleAnimation::AnimatePosition(1, mover.transform(), target.transform(), [this] {
                 completed = true;
             }).gameObject();
    engine.StepFrames(20);
    target.transform().SetPosition(Engine::Vector3(0, 6, 0));
    // These frames let the run see the target at its new place before the target is destroyed;
    // that place is where the mover must end.
    engine.StepFrames(10);
    Engine::Destroy(target);
    ASSERT_TRUE(RunToEnd());

    EXPECT_TRUE(completed);
    EXPECT_EQ(mover.transform().position(), Engine::Vector3(0, 6, 0));
}

TEST_F(SimpleAnimationPositionTest, EndsAsStopWhenTheMovedObjectIsGone)
{
    object = SimpleAnimation::AnimatePosition(1, mover.transform(), Engine::Vector3(4, 0, 0), [this] {
                 completed = true;
             }).gameObject();
    engine.StepFrames(10);
    Engine::Destroy(mover);
    engine.StepFrames(3);

    EXPECT_FALSE(object);
    // Losing the target still completes a run, but losing the moved object does not: onComplete is
    // left out, as with Stop.
    EXPECT_FALSE(completed);
}

}  // namespace
