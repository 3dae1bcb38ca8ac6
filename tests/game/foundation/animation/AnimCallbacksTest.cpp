/*
 * Checks that an animation clip's event, calling a component's method by name, can disable, enable
 * or destroy an object. Each case builds a controller whose Pop clip ends with the event, plays
 * that clip past its end and looks at the object acted on. That object is the reference object if
 * one is set, otherwise the animator's own.
 */
#include "game/foundation/animation/AnimCallbacks.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::AnimCallbacks;

struct CallbackCase {
    const char* name;
    const char* event;    // the method the clip's end calls
    bool onOther;         // act on another object, else on the animator's own
    bool otherActive;     // the other object's state before
    bool expectedActive;  // the acted-on object's state after (alive)
    bool expectedAlive;
};

class AnimCallbacksTest : public testing::TestWithParam<CallbackCase> {
protected:
    Engine::TestEngine engine;
    Engine::GameObject& prop = engine.CreateObject("Prop");
    // GetParam is usable in a member initialiser because the parameter is set before the fixture
    // is built.
    Engine::GameObject& other = engine.CreateObject("Other", GetParam().otherActive);
    Engine::Animator& animator = prop.AddComponent<Engine::Animator>();
    AnimCallbacks& callbacks = prop.AddComponent<AnimCallbacks>();
};

TEST_P(AnimCallbacksTest, ClipEventActsOnTheReferenceObject)
{
    auto controller = std::make_shared<Engine::AnimatorController>("Prop");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Pop", 0.2f);
    // Normalized time 1.0 of a 0.2 s clip is 0.2 s, which the frames stepped below clearly pass.
    controller->AddEventAtNormalizedTime("Pop", 1.0f, {.functionName = GetParam().event});
    animator.runtimeAnimatorController = controller;
    if (GetParam().onOther) callbacks.referenceObject = other;
    // A Ref turns false when its object is destroyed, so the target can still be asked about after
    // the destroy cases; a plain reference could not.
    const Engine::Ref<Engine::GameObject> target = GetParam().onOther ? other : prop;
    engine.Step();

    animator.Play("Pop", 0, 0.0f);
    engine.StepFrames(20);  // 0.33 s

    ASSERT_EQ(static_cast<bool>(target), GetParam().expectedAlive);
    // Guarded because a destroyed target must not be dereferenced.
    if (GetParam().expectedAlive) EXPECT_EQ(target->activeSelf(), GetParam().expectedActive);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u) << engine.Log().Dump();
}

INSTANTIATE_TEST_SUITE_P(Events, AnimCallbacksTest,
                         testing::Values(CallbackCase{"DisableOther", "DisableObject", true, true, false, true},
                                         CallbackCase{"EnableOther", "EnableObject", true, false, true, true},
                                         CallbackCase{"DestroyOther", "DestroyObject", true, true, false, false},
                                         CallbackCase{"DisableOwn", "DisableObject", false, true, false, true},
                                         CallbackCase{"DestroyOwn", "DestroyObject", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
