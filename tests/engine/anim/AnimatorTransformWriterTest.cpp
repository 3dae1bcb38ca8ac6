/*
 * Builds a small pack with one child, plays clips on it through an Animator, and checks which
 * transform values the writer changes. The fixture makes two states and holds the animator at
 * speed 0. Each test then calls Play with a state and a normalized time, steps the engine, and
 * only afterwards reads the transforms. Axes without a curve must keep the values they had before.
 */
#include "engine/anim/AnimatorTransformWriter.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Vector3.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::AnimationCurve;
using Engine::Vector3;

// A pack whose "Opening" (2 s, scrubbed) lifts and turns its top flap, and whose "Opened" grows the whole pack.
class AnimatorTransformWriterTest : public testing::Test {
protected:
    AnimatorTransformWriterTest()
    {
        flap.transform().SetParent(&pack.transform(), false);
        // Non-zero x and z let the tests tell an axis that was left alone from one that was reset
        // to zero.
        flap.transform().SetLocalPosition(Vector3(3, 0, 7));
        auto controller = std::make_shared<Engine::AnimatorController>("Pack");
        auto& opening = *controller->AddState("Opening", 2.0f).motion;
        // Linear takes start time, start value, end time and end value, so the flap rises 2 units
        // per second over the 2 s clip.
        opening.SetCurve("Top", "localPosition.y", AnimationCurve::Linear(0, 0, 2, 4));
        opening.SetCurve("Top", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 2, 80));
        opening.SetCurve("Top", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 2, 20));
        opening.SetCurve("Top", "alpha", AnimationCurve::Linear(0, 1, 2, 0));                // not a transform's
        opening.SetCurve("Missing", "localPosition.x", AnimationCurve::Linear(0, 0, 2, 9));  // no such child
        // The empty path addresses the object that carries the animator, so this curve scales the
        // pack itself.
        controller->AddState("Opened", 1.0f).motion->SetCurve("", "localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
        animator.runtimeAnimatorController = controller;
        // At speed 0 the state stays at the time given to Play, so further steps do not move the
        // pose on.
        animator.speed = 0;
        engine.Step();
    }

    // Must stay the first member, since the initialisers below create their objects through it.
    Engine::TestEngine engine;
    Engine::GameObject& pack = engine.CreateObject("Pack");
    Engine::GameObject& flap = engine.CreateObject("Top");
    Engine::Animator& animator = pack.AddComponent<Engine::Animator>();
    Engine::AnimatorTransformWriter& writer = pack.AddComponent<Engine::AnimatorTransformWriter>();
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct ScrubCase {
    const char* name;
    float normalizedTime;
    float flapY;
    Vector3 flapAngles;
};

class AnimatorTransformWriterScrubTest : public AnimatorTransformWriterTest,
                                         public testing::WithParamInterface<ScrubCase> {};

TEST_P(AnimatorTransformWriterScrubTest, PosesTheAnimatedAxesAtTheScrubbedTime)
{
    animator.Play("Opening", 0, GetParam().normalizedTime);
    engine.Step();

    const Engine::Transform& top = flap.transform();
    ExpectNear(top.localPosition(), Vector3(3, GetParam().flapY, 7));  // x and z keep their values
    ExpectNear(top.localEulerAngles(), GetParam().flapAngles);
    // "Opening" has no curve for the pack itself, so its scale stays at one.
    ExpectNear(pack.transform().localScale(), Vector3(1, 1, 1));
    engine.Step();  // a standing animator keeps the pose
    ExpectNear(top.localPosition(), Vector3(3, GetParam().flapY, 7));
}

// Normalized time is a share of the 2 s clip: 0.9 means 1.8 s, which gives y = 1.8 * 2 = 3.6, x
// angle 18 and z angle 72.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTransformWriterScrubTest,
                         testing::Values(ScrubCase{"Closed", 0.0f, 0.0f, Vector3(0, 0, 0)},
                                         ScrubCase{"Quarter", 0.25f, 1.0f, Vector3(5, 0, 20)},
                                         ScrubCase{"NineTenths", 0.9f, 3.6f, Vector3(18, 0, 72)},
                                         ScrubCase{"Open", 1.0f, 4.0f, Vector3(20, 0, 80)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTransformWriterTest, FollowsAPlayingStateAndLeavesWhatNoCurveAnimates)
{
    animator.speed = 1;
    animator.Play("Opened", 0, 0.0f);
    // At 0.5 s the scale curve gives 1 + 2 * 0.5 = 2; the tolerance of 0.05 covers one frame,
    // which is worth about 0.033.
    engine.StepFrames(30, 1.0 / 60);  // half of the 1 s clip
    EXPECT_NEAR(pack.transform().localScale().y, 2.0f, 0.05f);
    EXPECT_EQ(pack.transform().localScale().x, 1.0f);
    ExpectNear(flap.transform().localPosition(), Vector3(3, 0, 7));  // "Opened" does not move the flap
}

TEST_F(AnimatorTransformWriterTest, WritesNothingWhileTheAnimatorIsDisabled)
{
    animator.enabled = false;
    animator.Play("Opening", 0, 0.5f);
    engine.Step();
    // An active animator would have raised the flap to y = 2 here.
    ExpectNear(flap.transform().localPosition(), Vector3(3, 0, 7));
    EXPECT_TRUE(Engine::AnimatorTransformWriter::IsTransformProperty("localScale.z"));
    // Both the property and its axis must be known: a wrong axis or a bare vector name is refused.
    EXPECT_FALSE(Engine::AnimatorTransformWriter::IsTransformProperty("localScale.w"));
    EXPECT_FALSE(Engine::AnimatorTransformWriter::IsTransformProperty("localScale"));
}

}  // namespace
