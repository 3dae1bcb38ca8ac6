/*
 * Checks how the target of a carried object is looked up by path, and how the flight to that
 * target runs and ends. The lookup tests build a small tree under a new root and compare the
 * object found with the one at an expected path. The flight tests start the routine on a separate
 * runner object, so it keeps running when the carried object or the target is destroyed. In them a
 * Ref tells whether the carried object still exists and a counter tells how often the landing
 * callback ran.
 */
#include "game/foundation/minigames/TransitionFlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::FindTransitionTarget;

class Runner final : public Engine::Behaviour {};

// The new root's direct children: the carried object, "Child", "Box" with "Box/A/B", and "Other" with "Other/Child" and
// "Other/Carried".
class TransitionTargetTest : public testing::Test {
protected:
    TransitionTargetTest()
    {
        // The members below are initialised before this body runs, so the four direct children
        // already exist here.
        box.CreateChild("A").CreateChild("B");
        other.CreateChild("Child");
        other.CreateChild("Carried");
        // Holds the direct children alone; "A", "B" and the two objects under "Other" can be
        // reached only by searching below these entries. The carried object is listed on purpose,
        // so that the lookup has to skip it.
        sceneObjects = {&carried, &child, &box, &other};
    }

    Engine::TestEngine engine;
    Engine::GameObject& root = engine.CreateObject("NewRoot");
    Engine::GameObject& carried = root.CreateChild("Carried");
    Engine::GameObject& child = root.CreateChild("Child");
    Engine::GameObject& box = root.CreateChild("Box");
    Engine::GameObject& other = root.CreateChild("Other");
    std::vector<Engine::GameObject*> sceneObjects;
};

struct TargetCase {
    const char* name;
    const char* targetObject;
    const char* expectedPath;  // below NewRoot; null: none
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class TransitionTargets : public TransitionTargetTest, public testing::WithParamInterface<TargetCase> {};

TEST_P(TransitionTargets, OnlyTheFirstSlashDecides)
{
    Engine::GameObject* found = FindTransitionTarget(GetParam().targetObject, carried, sceneObjects);
    if (GetParam().expectedPath == nullptr) {
        // The message is built only when the check fails, and then `found` is not null, so reading
        // its name is valid.
        EXPECT_EQ(found, nullptr) << found->name;
    } else {
        ASSERT_NE(found, nullptr);
        // Compares objects, not names, because "Child" and "Carried" both exist twice in the tree.
        EXPECT_EQ(found, &root.transform().Find(GetParam().expectedPath)->gameObject());
    }
}

// The part up to the first slash is dropped and the rest is looked for among the children and
// below them. "Old/A/B" leaves "A/B", which Box has; "A/B" leaves "B", which is nobody's direct
// child in the list, so nothing is found. "/Child" finds nothing although a "Child" exists, so an
// empty first part is not dropped like a named one.
INSTANTIATE_TEST_SUITE_P(Cases, TransitionTargets,
                         testing::Values(TargetCase{"DirectChild", "Old/Child", "Child"},
                                         TargetCase{"WholeNameWithoutSlash", "Child", "Child"},
                                         TargetCase{"BelowAChild", "Old/A/B", "Box/A/B"},
                                         TargetCase{"OnlyTheRestAfterTheSlash", "A/B", nullptr},
                                         TargetCase{"LeadingSlash", "/X", nullptr},
                                         TargetCase{"LeadingSlashToAChild", "/Child", nullptr},
                                         TargetCase{"EmptySegment", "Old/A//B", nullptr},
                                         TargetCase{"NoSlashIsUsedWhole", "A", "Box/A"},
                                         TargetCase{"NeverItself", "Old/Carried", "Other/Carried"},
                                         TargetCase{"NoMatch", "Old/Nowhere", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

class FlyToTargetTest : public testing::Test {
protected:
    FlyToTargetTest()
    {
        // Start and target differ in position, scale and rotation, so a flight that left one of
        // them out would show.
        carried.transform().SetPosition(Engine::Vector3(0, 0, 0));
        target.transform().SetPosition(Engine::Vector3(10, 0, 0));
        target.transform().SetLocalScale(Engine::Vector3(2, 2, 2));
        target.transform().SetRotation(Engine::Quaternion::Euler(Engine::Vector3(0, 90, 0)));
        engine.Step();
    }

    void Fly(float time, float delay)
    {
        // Counts the calls instead of setting a flag, so a callback that ran twice would fail the
        // checks for 1.
        runner.StartRoutine(Game::FlyToTarget(carried, target, time, delay, [this] { ++landed; }));
    }

    Engine::TestEngine engine;
    Engine::GameObject& carried = engine.CreateObject("Carried", false);
    Engine::GameObject& target = engine.CreateObject("Target");
    Runner& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    // Turns false once the object is destroyed, when the plain reference `carried` must no longer
    // be used; check this one first.
    Engine::Ref<Engine::GameObject> carriedRef = carried;
    int landed = 0;
};

TEST_F(FlyToTargetTest, LandsAfterItsTimeOfGameTimeAndMakesWayForTheTarget)
{
    Fly(0.5f, 0);
    // No frame has run since Fly: the swap of the two objects happens at once, when the routine is
    // started.
    EXPECT_TRUE(carried.activeSelf());
    EXPECT_FALSE(target.activeSelf());
    engine.StepFrames(14);  // about 0.25 s
    const Engine::Vector3 halfway = carried.transform().position();
    // x runs from 0 to 10 while the scale runs from 1 to 2, so 4 to 6 and 1.4 to 1.6 are the same
    // window: a progress between 0.4 and 0.6.
    EXPECT_GT(halfway.x, 4.0f);
    EXPECT_LT(halfway.x, 6.0f);
    EXPECT_GT(carried.transform().localScale().x, 1.4f);
    EXPECT_LT(carried.transform().localScale().x, 1.6f);
    engine.StepFrames(12);  // about 0.45 s
    EXPECT_TRUE(carriedRef);
    EXPECT_FALSE(target.activeSelf());
    EXPECT_EQ(landed, 0);
    engine.StepFrames(6);  // about 0.55 s
    EXPECT_FALSE(carriedRef);
    EXPECT_TRUE(target.activeSelf());
    EXPECT_EQ(landed, 1);
}

TEST_F(FlyToTargetTest, ReachesTheTargetsPoseAtTheLastStep)
{
    Fly(0.1f, 0);
    bool sawEnd = false;
    // Landing destroys the carried object, so its final pose has to be caught inside the
    // condition, before it is gone. The Ref is tested first for the same reason, and sawEnd proves
    // that the inner checks ran at all.
    engine.RunUntil(
        [&] {
            if (carriedRef && carried.transform().position().x == 10.0f) {
                sawEnd = true;
                EXPECT_EQ(carried.transform().localScale(), Engine::Vector3(2, 2, 2));
                EXPECT_LT(Engine::Quaternion::Angle(carried.transform().rotation(), target.transform().rotation()),
                          0.01f);
            }
            return !carriedRef;
        },
        1.0);
    EXPECT_TRUE(sawEnd);
}

struct PausedCase {
    const char* name;
    float time;
    float delay;
    int frames;
    bool landed;
};

class FlyToTargetPaused : public FlyToTargetTest, public testing::WithParamInterface<PausedCase> {};

TEST_P(FlyToTargetPaused, TheDelayIsRealTimeAndTheFlightGameTime)
{
    // With the game clock stopped, only real time can move anything, which separates the delay
    // from the flight.
    Engine::Time::timeScale = 0;
    Fly(GetParam().time, GetParam().delay);
    engine.StepFrames(GetParam().frames);
    EXPECT_EQ(landed, GetParam().landed ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(carriedRef), !GetParam().landed);
    // A duration of 0 on a stopped clock invites 0 / 0, and a NaN position would pass unnoticed by
    // the other checks.
    if (carriedRef) EXPECT_FALSE(std::isnan(carriedRef->transform().position().x));
    // The target is hidden from the start, so it must still be off while the delay runs, not just
    // during the flight.
    EXPECT_EQ(target.activeSelf(), GetParam().landed);
}

// A time of zero or less needs no game time, so those flights land once the real delay is over: 36
// frames are 0.6 s, past the 0.5 s, and 24 are 0.4 s. The timed flight is still under way after
// 120 frames, two seconds.
INSTANTIATE_TEST_SUITE_P(Cases, FlyToTargetPaused,
                         testing::Values(PausedCase{"ZeroTimeLandsAtOnce", 0, 0, 2, true},
                                         PausedCase{"NegativeTimeLandsAtOnce", -1, 0, 2, true},
                                         PausedCase{"ZeroTimeAfterItsRealDelay", 0, 0.5f, 36, true},
                                         PausedCase{"ZeroTimeBeforeItsRealDelay", 0, 0.5f, 24, false},
                                         PausedCase{"TimedFlightWaitsForGameTime", 0.5f, 0, 120, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyToTargetTest, ATargetDestroyedOnTheWayEndsTheFlightWithTheObjectInPlace)
{
    Fly(0.5f, 0);
    engine.StepFrames(5);
    Engine::Destroy(target);
    engine.StepFrames(3);
    // The callback runs on this path too, so code that waits for the landing is not left waiting.
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(carriedRef);
    EXPECT_TRUE(carried.activeSelf());
}

TEST_F(FlyToTargetTest, ACarriedObjectDestroyedOnTheWayShowsTheTarget)
{
    Fly(0.5f, 0);
    engine.StepFrames(5);
    Engine::Destroy(carried);
    engine.StepFrames(3);
    // One landing is reported although nothing arrived, and the target, hidden at the start, is
    // shown again.
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(target.activeSelf());
}

}  // namespace
