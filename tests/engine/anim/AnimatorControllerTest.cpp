/*
 * Checks the builder side of animator controllers: what it refuses, and how it stores clips and
 * events. The fault cases each run one bad call on a prepared controller and compare the exception
 * text word for word. The remaining tests read back the built data, without an animator playing
 * it.
 */
#include "engine/anim/AnimatorController.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::AnimatorControllerParameterType;

// One bad builder call and the exact text it must throw. `build` runs on a controller named
// "Screen" that already has the state "Idle" and the parameter "Open", so a case can clash with
// either.
struct FaultCase {
    const char* name;
    std::function<void(AnimatorController&)> build;
    const char* message;
};

class AnimatorControllerFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(AnimatorControllerFaultTest, BuilderFaultNamesTheCulprit)
{
    AnimatorController controller("Screen");
    controller.AddState("Idle", 0.0f);
    controller.AddParameter("Open", AnimatorControllerParameterType::Bool);
    try {
        GetParam().build(controller);
        // Reached only when the builder call threw nothing. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// "TransitionToUnknownState" starts from the existing "Idle", so the message must name the target.
// "DuplicateParameter" asks for another type, which shows that the name alone decides.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerFaultTest,
    testing::Values(
        FaultCase{"DuplicateState", [](AnimatorController& c) { c.AddState("Idle", 1.0f); },
                  "Animator state 'Idle' already exists in layer 'Base Layer'"},
        FaultCase{"UnknownLayer", [](AnimatorController& c) { c.AddState("Show", 1.0f, false, 1); },
                  "Animator controller 'Screen' has no layer 1"},
        FaultCase{"TransitionToUnknownState", [](AnimatorController& c) { c.AddTransition("Idle", "Show"); },
                  "Animator state 'Show' not found in layer 'Base Layer'"},
        FaultCase{"EventOnUnknownState", [](AnimatorController& c) { c.AddEvent("Show", {.functionName = "X"}); },
                  "Animator state 'Show' not found in layer 'Base Layer'"},
        FaultCase{"DuplicateParameter",
                  [](AnimatorController& c) { c.AddParameter("Open", AnimatorControllerParameterType::Trigger); },
                  "Animator parameter 'Open' already exists"},
        FaultCase{"DuplicateLayer", [](AnimatorController& c) { c.AddLayer("Base Layer"); },
                  "Animator layer 'Base Layer' already exists"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorControllerTest, ClipsAreListedOnceAcrossStatesAndLayers)
{
    AnimatorController controller;
    auto wave = std::make_shared<AnimationClip>("Wave", 1.5f, true);
    controller.AddState("Idle", 2.0f, true);
    // The same clip object is used again on the upper layer, which is what the list has to merge.
    controller.AddState("WaveLeft", wave);
    // A state may have no clip; it then adds nothing to the list.
    controller.AddState("Empty", nullptr);
    const int upper = controller.AddLayer("Upper");
    controller.AddState("WaveRight", wave, upper);

    // Clips come in the order of first use: the one made for "Idle" from its length, then `wave`.
    const auto clips = controller.animationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "Idle");
    EXPECT_FLOAT_EQ(clips[0]->length, 2.0f);
    EXPECT_EQ(clips[1], wave);
}

TEST(AnimatorControllerTest, EventsKeepTimeOrderAndStayInsideTheClip)
{
    AnimatorController controller;
    controller.AddState("Show", 0.5f);
    // Normalized time is scaled by the clip length, so 1.0 becomes 0.5 s and 0.5 becomes 0.25 s.
    // Times given in seconds are clamped to the clip: -1 becomes 0 and 9 becomes 0.5. The calls
    // are deliberately out of time order.
    controller.AddEventAtNormalizedTime("Show", 1.0f, {.functionName = "End"});
    controller.AddEvent("Show", {.functionName = "Early", .time = -1.0f});
    controller.AddEventAtNormalizedTime("Show", 0.5f, {.functionName = "Middle"});
    controller.AddEvent("Show", {.functionName = "Late", .time = 9.0f});

    const auto& events = controller.layers()[0].states[0].motion->events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].functionName, "Early");
    EXPECT_FLOAT_EQ(events[0].time, 0.0f);
    EXPECT_EQ(events[1].functionName, "Middle");
    EXPECT_FLOAT_EQ(events[1].time, 0.25f);
    EXPECT_EQ(events[2].functionName, "End");  // same time as "Late": the order added
    EXPECT_EQ(events[3].functionName, "Late");
    EXPECT_FLOAT_EQ(events[3].time, 0.5f);
}

}  // namespace
