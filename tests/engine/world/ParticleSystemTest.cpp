/*
 * Drives a particle system frame by frame at 0.1 s and checks emission, particle lifetimes and the
 * way a play ends. The fixture sets ten particles a second living 0.45 s, so counts can be worked
 * out by hand from the frame times. A play goes from emitting, through draining its last
 * particles, to stopped, and at that point the stop action runs and the Stopped event fires. The
 * listener on the same object records when the callback came.
 */
#include "engine/world/ParticleSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/world/IParticleSystemStoppedHandler.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::ParticleSystem;
using Engine::ParticleSystemStopAction;
using Engine::ParticleSystemStopBehavior;

// Hands a finished effect back, as a pool-release behaviour does.
class StopListener : public Engine::Behaviour, public Engine::IParticleSystemStoppedHandler {
public:
    // One entry for each callback, so the size shows whether a stop was reported twice.
    std::vector<double> stoppedAt;  // game seconds

    void OnParticleSystemStopped() override { stoppedAt.push_back(Engine::Time::time()); }
};

class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before the first Step, which wakes the system; otherwise it would be playing
        // before a test calls Play.
        effect.main.playOnAwake = false;
        effect.main.duration = 1.0f;
        effect.main.startLifetime = 0.45f;  // off the 0.1 s frame grid, so rounding decides nothing
        effect.main.stopAction = ParticleSystemStopAction::Callback;
        effect.emission.rateOverTime = 10.0f;
        engine.Step(0.1);  // awake and enabled; game time still 0
    }

    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Effect");
    ParticleSystem& effect = object.AddComponent<ParticleSystem>();
    StopListener& listener = object.AddComponent<StopListener>();
};

TEST_F(ParticleSystemTest, OneShotPlaysItsCycleThenItsParticlesDieThenTheCallbackRunsOnce)
{
    effect.main.loop = false;
    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(effect.isEmitting());
    engine.StepFrames(5, 0.1);  // 0.5 s: one made per frame, the first has 0.05 s left
    // Born at 0.1, 0.2, 0.3, 0.4 and 0.5 s, all five are still alive, the oldest aged 0.4 s.
    EXPECT_EQ(effect.particleCount(), 5);
    engine.StepFrames(6, 0.1);  // 1.1 s: the cycle is over
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());  // still playing out its particles
    EXPECT_TRUE(listener.stoppedAt.empty());
    engine.StepFrames(5, 0.1);  // 1.6 s: the last particle (born at 1.0) died at 1.45
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.isStopped());
    EXPECT_EQ(effect.particleCount(), 0);
    ASSERT_EQ(listener.stoppedAt.size(), 1u);
    EXPECT_GT(listener.stoppedAt[0], 1.4);
    // More frames after the end must not report the same stop again.
    engine.StepFrames(10, 0.1);
    EXPECT_EQ(listener.stoppedAt.size(), 1u);
}

TEST_F(ParticleSystemTest, LoopingSystemPlaysUntilStoppedThenDrains)
{
    int stoppedEvents = 0;
    // The event and the handler interface are separate ways to hear of a stop; each must report it
    // once.
    effect.Stopped.Connect([&](ParticleSystem&) { ++stoppedEvents; });
    effect.Play();
    engine.StepFrames(40, 0.1);  // four cycles
    EXPECT_TRUE(effect.isEmitting());
    // On the frame grid the living ages are 0, 0.1, 0.2, 0.3 and 0.4 s, which makes five, not 10 x
    // 0.45 = 4.5.
    EXPECT_EQ(effect.particleCount(), 5);  // ten a second living 0.45 s
    EXPECT_TRUE(listener.stoppedAt.empty());

    // A plain Stop ends emission but keeps the living particles, so the system counts as playing
    // until they have died. Six frames, 0.6 s, outlast the 0.45 s lifetime.
    effect.Stop();
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 5);
    engine.StepFrames(6, 0.1);
    EXPECT_TRUE(effect.isStopped());
    EXPECT_EQ(listener.stoppedAt.size(), 1u);
    EXPECT_EQ(stoppedEvents, 1);
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnceAndPlayAgainStartsOver)
{
    effect.Play();
    engine.StepFrames(3, 0.1);
    effect.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(effect.isStopped());
    EXPECT_EQ(effect.particleCount(), 0);
    // The callback is counted only after one more frame, so the test does not depend on it
    // arriving inside Stop.
    engine.Step(0.1);
    EXPECT_EQ(listener.stoppedAt.size(), 1u);

    effect.Play();
    EXPECT_EQ(effect.time(), 0.0f);
    engine.StepFrames(2, 0.1);
    EXPECT_EQ(effect.particleCount(), 2);
}

TEST_F(ParticleSystemTest, PausedSystemKeepsItsParticlesAndGameTimeScaleHoldsIt)
{
    effect.Play();
    engine.StepFrames(3, 0.1);
    // Clear removes the particles but leaves the play time at 0.3 s. With none left, any particle
    // counted later must be a new one.
    effect.Clear();
    effect.Pause();
    EXPECT_TRUE(effect.isPaused());
    EXPECT_FALSE(effect.isPlaying());
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(effect.particleCount(), 0);
    effect.Play();  // resumes rather than restarting
    EXPECT_NEAR(effect.time(), 0.3f, 1e-4f);

    Engine::Time::timeScale = 0.0;
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(effect.particleCount(), 0);
    // The setting takes effect in the middle of a play: the system now advances by the real 0.1 s
    // per frame although the time scale is still 0, and makes one particle in each frame.
    effect.main.useUnscaledTime = true;
    engine.StepFrames(2, 0.1);
    EXPECT_EQ(effect.particleCount(), 2);
}

TEST_F(ParticleSystemTest, BurstsChildrenAndEmitWithoutPlaying)
{
    // With no steady rate, every particle of the play comes from a burst: 30 at the start and 5 at
    // 0.5 s.
    effect.emission.rateOverTime = 0.0f;
    effect.emission.bursts = {{0.0f, 30}, {0.5f, 5}};
    Engine::GameObject& sparks = object.CreateChild("Sparks");
    ParticleSystem& child = sparks.AddComponent<ParticleSystem>();
    child.main.playOnAwake = false;
    // Gives the new child a frame to wake before its parent starts it.
    engine.Step(0.1);
    effect.Play();  // with its children
    EXPECT_TRUE(child.isPlaying());
    engine.Step(0.1);
    EXPECT_EQ(effect.particleCount(), 30);
    engine.StepFrames(5, 0.1);
    EXPECT_EQ(effect.particleCount(), 5);  // the first burst died at 0.45 s, the second was born at 0.5 s

    // Particles made by hand live their lifetime but are no play of their own: no stop is reported.
    effect.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    engine.Step(0.1);
    // Forgets the stop of the play just ended, so the last check sees only what the hand-made
    // particles cause.
    listener.stoppedAt.clear();
    effect.Emit(3);
    EXPECT_EQ(effect.particleCount(), 3);
    EXPECT_FALSE(effect.isPlaying());
    engine.StepFrames(6, 0.1);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_TRUE(listener.stoppedAt.empty());
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheObject)
{
    effect.main.loop = false;
    effect.main.stopAction = ParticleSystemStopAction::Disable;
    effect.Play();
    // 2 s covers the 1 s cycle and the last particle's 0.45 s.
    engine.StepFrames(20, 0.1);
    EXPECT_FALSE(object.activeSelf());

    Engine::GameObject& burst = engine.CreateObject("Burst");
    auto& oneShot = burst.AddComponent<ParticleSystem>();
    oneShot.main.loop = false;
    oneShot.main.duration = 0.2f;
    oneShot.main.startLifetime = 0.2f;
    oneShot.main.stopAction = ParticleSystemStopAction::Destroy;
    // The reference to the object must not be used once it is destroyed; the handle can still be
    // asked and then tests false.
    Engine::Ref<Engine::GameObject> handle(burst);
    // Cycle and lifetime add up to 0.4 s, well within this second.
    engine.StepFrames(10, 0.1);  // plays on awake
    EXPECT_FALSE(handle);
}

TEST_F(ParticleSystemTest, DisablingEndsQuietlyAndPlayOnAwakeStartsAgain)
{
    // Set after the system has woken, so the first run still needs Play. The setting is read again
    // when the object is next activated.
    effect.main.playOnAwake = true;
    effect.Play();
    engine.StepFrames(3, 0.1);
    object.SetActive(false);
    // Deactivating drops the particles at once, without waiting for a frame.
    EXPECT_EQ(effect.particleCount(), 0);
    engine.Step(0.1);
    EXPECT_TRUE(listener.stoppedAt.empty());
    object.SetActive(true);
    engine.Step(0.1);
    EXPECT_TRUE(effect.isPlaying());
}

}  // namespace
