/*
 * Drives a looping prop through two enables with scripted random floats and checks where in its
 * idle loop the animator stands each time. The random source is installed before the component is
 * added, so the 0.25 is there for the first enable and the 0.75 for the second.
 */
#include "game/foundation/tweens/RandomAnimationOffset.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/ScriptedRandom.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(RandomAnimationOffsetTest, EachEnableStartsIdleAtARandomPointOfItsLoop)
{
    Engine::TestEngine engine;
    auto random = std::make_shared<Engine::ScriptedRandom>(std::initializer_list<std::uint32_t>{},
                                                           std::initializer_list<float>{0.25f, 0.75f});
    Engine::Random::SetSource(random);
    auto controller = std::make_shared<Engine::AnimatorController>("Prop");
    // "Rest" is added ahead of "Idle", so finding "Idle" current shows that the component chose
    // the state.
    controller->AddState("Rest", 1.0f, true);
    controller->AddState("Idle", 2.0f, true);
    Engine::GameObject& prop = engine.CreateObject("Prop");
    Engine::Animator& animator = prop.AddComponent<Engine::Animator>();
    animator.runtimeAnimatorController = controller;
    // The state survives the disable, so the later 0.75 has to come from a new draw.
    animator.keepAnimatorStateOnDisable = true;
    prop.AddComponent<Game::RandomAnimationOffset>();
    engine.Step();
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The step also plays one 1/60 s frame, about 0.008 of the 2 s loop, which the 0.01 tolerance
    // absorbs.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 0.01f);

    prop.SetActive(false);
    prop.SetActive(true);
    engine.Step();
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 0.01f);
    // Both scripted floats are used up, one for each enable.
    EXPECT_EQ(random->RemainingFloats(), 0u);
}

}  // namespace
