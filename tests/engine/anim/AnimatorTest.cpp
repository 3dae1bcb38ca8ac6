/*
 * Drives an animator through a test engine or by direct Update calls and checks which state plays,
 * how far it is, and which animation events reach the components beside it. Tests build a
 * controller, assign it, start or trigger a state, then step. Events go to receivers that record
 * each call with its frame number, so one list comparison covers order, count and timing. Further
 * groups cover IK passes, transitions, fades, disabling, layers, parameters and humanoid bones.
 * Frame numbers stay 0 where a test steps the animator without stepping the engine.
 */
#include "engine/anim/Animator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEventTable.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/IAnimatorIKHandler.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::AnimationEvent;
using Engine::Animator;
using Engine::AnimatorConditionMode;
using Engine::AnimatorController;
using Engine::AnimatorControllerParameterType;
using Engine::AnimatorLogEntry;
using Engine::AnimatorUpdateMode;

/// Takes the events a screen and its helpers take, and writes "<method>(<argument>)@<frame>" for each.
class Receiver : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    // Recorded in call order; tests compare the whole list, so an extra or repeated call fails
    // them too.
    std::vector<std::string> calls;
    Engine::Ref<Engine::GameObject> target;  // what DisableObject switches off
    Engine::Ref<Animator> replay;            // what PlayIdle plays "Idle" on

    // Looks up the event's function name in the table and calls that method on this object. The
    // method's parameter type selects the argument: int, float, string or none. A name the table
    // lacks, such as "Missing", ends in the animator's "has no receiver" error.
    bool OnAnimationEvent(const AnimationEvent& animationEvent) override
    {
        // Built on the first call and shared by all receivers. It holds member pointers and no
        // object, which is why Dispatch is handed `*this`. The strings must equal the events'
        // function names exactly.
        static const Engine::AnimationEventTable<Receiver> table{
            {"OnShowAnimationFinished", &Receiver::OnShowAnimationFinished},
            {"Tick", &Receiver::Tick},
            {"Count", &Receiver::Count},
            {"Scale", &Receiver::Scale},
            {"Say", &Receiver::Say},
            {"DisableObject", &Receiver::DisableObject},
            {"PlayIdle", &Receiver::PlayIdle},
            {"DestroyNow", &Receiver::DestroyNow},
            {"Throw", &Receiver::Throw},
        };
        return table.Dispatch(*this, animationEvent);
    }

private:
    // The frame count is 0 until the engine has stepped, so tests that only call `animator.Update`
    // expect "@0".
    void Write(const std::string& call) { calls.push_back(call + "@" + std::to_string(Engine::Time::frameCount())); }
    void OnShowAnimationFinished() { Write("OnShowAnimationFinished()"); }
    void Tick() { Write("Tick()"); }
    void Count(int value) { Write("Count(" + std::to_string(value) + ")"); }
    // std::to_string prints six decimals, so 1.5 is recorded as "1.500000".
    void Scale(float value) { Write("Scale(" + std::to_string(value) + ")"); }
    void Say(const std::string& text) { Write("Say(" + text + ")"); }
    void DisableObject()
    {
        Write("DisableObject()");
        // The target is unset in tests that do not use this event, so the reference is checked
        // before use.
        if (Engine::GameObject* object = target.Get()) object->SetActive(false);
    }
    // Destroys the object that owns this very component. The call has to be recorded first, and no
    // member may be touched after DestroyImmediate.
    void DestroyNow()
    {
        Write("DestroyNow()");
        Engine::DestroyImmediate(gameObject());
    }
    // The message must come out as the text of the logged exception.
    void Throw() { throw std::runtime_error("event failed"); }
    void PlayIdle()
    {
        Write("PlayIdle()");
        // The explicit start time 0 makes this a restart, and it happens while the animator is
        // still inside its own step.
        if (Animator* animator = replay.Get()) animator->Play("Idle", 0, 0);
    }
};

/// The screen controller: "Idle" at rest, "Show" and "Hide" one-shots that end with their events.
std::shared_ptr<AnimatorController> ScreenController()
{
    // Each call builds a new controller, so a test can add its own events and transitions without
    // affecting another. "Idle" is added first, which makes it the default state. Only "Show" gets
    // an event here; the screen test adds one to "Hide" itself.
    auto controller = std::make_shared<AnimatorController>("Screen");
    controller->AddState("Idle", 0.0f);
    controller->AddState("Show", 0.5f);
    controller->AddState("Hide", 0.25f);
    controller->AddEventAtNormalizedTime("Show", 1.0f, {.functionName = "OnShowAnimationFinished"});
    return controller;
}

/// A screen as the game's screens drive their animator: "Show" and "Hide" from the start, the panel switched off
/// when the hide animation reports its end.
class ScreenStandIn : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    // Must be set before Show or the hide event runs, since both use it without a check.
    Engine::Ref<Engine::GameObject> panel;
    std::vector<std::string> journal;

    // Switches the panel on before the animation starts. The explicit time 0 plays "Show" from its
    // beginning, even if it is already the current state.
    void Show()
    {
        panel->SetActive(true);
        GetComponent<Animator>()->Play("Show", 0, 0);
    }
    // Leaves the panel on while the animation runs; OnHideAnimationFinished switches it off. A
    // "Hide" clip without that event would leave the panel visible.
    void Hide() { GetComponent<Animator>()->Play("Hide", 0, 0); }

    bool OnAnimationEvent(const AnimationEvent& animationEvent) override
    {
        static const Engine::AnimationEventTable<ScreenStandIn> table{
            {"OnShowAnimationFinished", &ScreenStandIn::OnShowAnimationFinished},
            {"OnHideAnimationFinished", &ScreenStandIn::OnHideAnimationFinished},
        };
        return table.Dispatch(*this, animationEvent);
    }

private:
    void OnShowAnimationFinished() { journal.push_back("shown@" + std::to_string(Engine::Time::frameCount())); }
    // Runs from the event at the end of "Hide", so the journal entry carries the frame in which
    // the panel went off.
    void OnHideAnimationFinished()
    {
        panel->SetActive(false);
        journal.push_back("hidden@" + std::to_string(Engine::Time::frameCount()));
    }
};

/// Aims the head on every IK pass, as a character's look-at does.
class LookAt : public Engine::Behaviour, public Engine::IAnimatorIKHandler {
public:
    std::vector<int> passes;

    void OnAnimatorIK(int layerIndex) override
    {
        passes.push_back(layerIndex);
        Animator* animator = GetComponent<Animator>();
        // Builds on the weight left by the pass before, so two passes give 0.5. A weight that was
        // reset between passes would stay at 0.25.
        animator->SetLookAtWeight(animator->lookAtWeight() + 0.25f);
        animator->SetLookAtPosition({0, 1, 2});
    }
};

class AnimatorTest : public testing::Test {
protected:
    // Picks the log entries of one kind, in log order, and returns the name that matters for it:
    // the function for fired events, the state for the others.
    std::vector<std::string> EventsOf(const std::deque<AnimatorLogEntry>& log, AnimatorLogEntry::Kind kind) const
    {
        std::vector<std::string> names;
        for (const AnimatorLogEntry& entry : log) {
            if (entry.kind == kind)
                names.push_back(kind == AnimatorLogEntry::Kind::EventFired ? entry.functionName : entry.state);
        }
        return names;
    }

    // The members below are initialized from one another in this order: the engine makes the
    // object, and the object makes its components.
    Engine::TestEngine engine;
    Engine::GameObject& object = engine.CreateObject("Screen");
    Animator& animator = object.AddComponent<Animator>();
    Receiver& receiver = object.AddComponent<Receiver>();
};

// --- Clocks --------------------------------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    AnimatorUpdateMode mode;
    double timeScale;
    int frames;      // frames of 0.03 s after the one that plays "Show" (the first frame's step is 0)
    int firedFrame;  // frame of the one call, or 0 for none
};

// Takes its parameter through WithParamInterface because AnimatorTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class AnimatorClockTest : public AnimatorTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClockTest, EndEventFiresOnceAtItsTime)
{
    const ClockCase& row = GetParam();
    animator.runtimeAnimatorController = ScreenController();
    animator.updateMode = row.mode;
    Engine::Time::timeScale = row.timeScale;
    animator.Play("Show", 0, 0);
    // The extra frame is the first one, whose step is 0. After it each frame adds 0.03 s times the
    // scale: 17 steps make 0.51 s at scale 1, and 34 steps make 0.51 s at half scale.
    engine.StepFrames(1 + row.frames, 0.03);

    // An empty list is the expectation for the rows with fired frame 0, so a call in any frame
    // fails them.
    std::vector<std::string> expected;
    if (row.firedFrame > 0) expected.push_back("OnShowAnimationFinished()@" + std::to_string(row.firedFrame));
    EXPECT_EQ(receiver.calls, expected);
}

// The 0.5 s clip ends between 0.48 s and 0.51 s of its clock: in frame 18 (17 steps of 0.03 s) at scale 1, in
// frame 35 at half scale, never while the game clock stands.
INSTANTIATE_TEST_SUITE_P(
    Clocks, AnimatorClockTest,
    testing::Values(ClockCase{"ScaledBeforeEnd", AnimatorUpdateMode::Normal, 1.0, 16, 0},
                    ClockCase{"ScaledAfterEnd", AnimatorUpdateMode::Normal, 1.0, 40, 18},
                    ClockCase{"ScaledHalfSpeed", AnimatorUpdateMode::Normal, 0.5, 40, 35},
                    ClockCase{"ScaledWhilePaused", AnimatorUpdateMode::Normal, 0.0, 40, 0},
                    ClockCase{"UnscaledWhilePaused", AnimatorUpdateMode::UnscaledTime, 0.0, 40, 18},
                    ClockCase{"UnscaledBeforeEndWhilePaused", AnimatorUpdateMode::UnscaledTime, 0.0, 16, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ScreenShowsAndHidesOnRealTimeWhileTheGameIsPaused)
{
    auto controller = ScreenController();
    // Must carry the name that the screen's table knows; it is what switches the panel off.
    controller->AddEventAtNormalizedTime("Hide", 1.0f, {.functionName = "OnHideAnimationFinished"});
    animator.runtimeAnimatorController = controller;
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    Engine::GameObject& panel = object.CreateChild("Panel", false);
    ScreenStandIn& screen = object.AddComponent<ScreenStandIn>();
    screen.panel = panel;
    Engine::Time::timeScale = 0;
    // Uses up the first frame and its zero step, so every frame after Show advances the animation.
    engine.Step();

    screen.Show();
    // Show starts after frame 1, and 17 * 0.03 = 0.51 s passes the end in frame 18. The other
    // three frames show that the event does not repeat.
    engine.StepFrames(20, 0.03);  // "Show" is 0.5 s: it ends in the 17th step
    EXPECT_TRUE(panel.activeSelf());
    screen.Hide();
    // Hide starts after frame 21, and 9 * 0.03 = 0.27 s passes 0.25 s in frame 30.
    engine.StepFrames(10, 0.03);  // "Hide" is 0.25 s: it ends in the 9th step

    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"shown@18", "hidden@30"}));
    // The receiver sits on the same object and hears "Show" too. It has no method for the hide
    // event, but the screen takes that one, so nothing is recorded here.
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"OnShowAnimationFinished()@18"}));  // every receiver gets it
}

TEST_F(AnimatorTest, IKPassRunsForLayersThatAskForIt)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    const int head = controller->AddLayer("Head", 1.0f);
    controller->AddState("Look", 1.0f, true, head);
    // Only this layer asks for the pass. The base layer plays as well but must not show up in
    // `passes`.
    controller->GetLayer(head).iKPass = true;
    animator.runtimeAnimatorController = controller;
    LookAt& lookAt = object.AddComponent<LookAt>();
    engine.StepFrames(2);
    // A disabled handler is skipped: the next two frames add no pass, and the weight stays at 0.5.
    lookAt.enabled = false;
    engine.StepFrames(2);

    EXPECT_EQ(lookAt.passes, (std::vector<int>{head, head}));
    EXPECT_FLOAT_EQ(animator.lookAtWeight(), 0.5f);
    EXPECT_FLOAT_EQ(animator.lookAtPosition().z, 2.0f);
}

/// Looks at a point with a weight, set by the test, on every IK pass.
class Gaze : public Engine::Behaviour, public Engine::IAnimatorIKHandler {
public:
    float weight = 0;
    Engine::Vector3 point;

    // Writes the same weight on each pass, unlike LookAt, which adds to the one it finds.
    void OnAnimatorIK(int) override
    {
        Animator* animator = GetComponent<Animator>();
        animator->SetLookAtWeight(weight);
        animator->SetLookAtPosition(point);
    }
};

struct HeadTurnCase {
    const char* name;
    float weight;
    bool iKPass;
    float degrees;  // the head's turn about y from its authored pose, towards +x
};

class HeadTurn : public AnimatorTest, public testing::WithParamInterface<HeadTurnCase> {};

TEST_P(HeadTurn, TheLookAtTurnsAHumanoidsHeadFromItsPoseByTheWeight)
{
    const HeadTurnCase& row = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    // Without the pass the handler is not called, so the look-at weight is never set and the head
    // keeps its pose.
    controller->GetLayer(0).iKPass = row.iKPass;
    animator.runtimeAnimatorController = controller;
    auto avatar = std::make_shared<Engine::Avatar>("Keeper");
    // The path starts below the animator's own object, so it has to match the children created
    // next.
    avatar->SetBone(Engine::HumanBodyBones::Head, "Neck/Head");
    animator.avatar = avatar;
    Engine::GameObject& neck = object.CreateChild("Neck");
    neck.transform().SetLocalPosition({0, 1, 0});
    Engine::Transform& head = neck.CreateChild("Head").transform();
    head.SetLocalEulerAngles({0, 0, 0});
    Gaze& gaze = object.AddComponent<Gaze>();
    // The head sits at (0, 1, 0) and faces +z, so turning to this point is a plain 90 degree turn
    // about y, and half the weight makes it 45.
    gaze.point = {5, 1, 0};  // level with the head, to its right
    gaze.weight = row.weight;
    // Several frames show that the turn starts from the authored pose each time. Turning on from
    // the last result would take the half weight row past 45 degrees.
    engine.StepFrames(3);
    EXPECT_NEAR(head.eulerAngles().y, row.degrees, 0.01f);

    gaze.weight = 0;  // looking away returns the head to its pose
    engine.StepFrames(2);
    EXPECT_NEAR(head.eulerAngles().y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadTurn,
                         testing::Values(HeadTurnCase{"FullWeight", 1.0f, true, 90.0f},
                                         HeadTurnCase{"HalfWeight", 0.5f, true, 45.0f},
                                         HeadTurnCase{"NoIKPass", 1.0f, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Loops and crossings -------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    bool loop;
    int fired;  // calls of the 0.05 s event of a 0.1 s clip within 1 s
};

// Combines the animator fixture with a parameter, as AnimatorClockTest does.
class AnimatorLoopTest : public AnimatorTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(AnimatorLoopTest, EventFiresOncePerPlayedLoop)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Spin", 0.1f, GetParam().loop);
    // With steps of 0.02 s the event time falls inside a step, between 0.04 and 0.06, so float
    // rounding cannot move it to a neighbouring one.
    controller->AddEvent("Spin", {.functionName = "Tick", .time = 0.05f});
    animator.runtimeAnimatorController = controller;
    engine.StepFrames(51, 0.02);  // 1 s of steps after the first frame

    EXPECT_EQ(receiver.calls.size(), static_cast<std::size_t>(GetParam().fired));
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.loop, GetParam().loop);
    // Both rows reach 1 s / 0.1 s = 10. The tolerance covers the rounding of fifty added steps.
    EXPECT_NEAR(info.normalizedTime, 10.0, 1e-3);  // a one-shot keeps counting while it holds its end
}

INSTANTIATE_TEST_SUITE_P(Loops, AnimatorLoopTest,
                         testing::Values(LoopCase{"Looping", true, 10}, LoopCase{"OneShot", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One walk over an event: where it lies, where play starts, and two steps. Since the clip lasts 1
// s, seconds and normalized time are the same number.
struct CrossingCase {
    const char* name;
    float eventNormalized;  // event position in a looping 1 s clip
    float start;            // normalized time it is played from
    float steps[2];         // two manual steps, seconds
    int fired;
};

class AnimatorCrossingTest : public AnimatorTest, public testing::WithParamInterface<CrossingCase> {};

TEST_P(AnimatorCrossingTest, EachCrossingFiresOnce)
{
    const CrossingCase& row = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Spin", 1.0f, true);
    controller->AddEventAtNormalizedTime("Spin", row.eventNormalized, {.functionName = "Tick"});
    animator.runtimeAnimatorController = controller;
    // The start position decides whether the event still lies ahead. From 0.9375 a step of 0.125
    // ends at 1.0625, and the event at 0.875 is neither behind it in this loop nor reached in the
    // next, so nothing fires.
    animator.Play("Spin", 0, row.start);
    // From 0.8125 a step of 1.125 ends at 1.9375 and passes 0.875 and 1.875, so the event fires
    // twice. A step from 0.25 that ends on an event at 0.5 fires it, and the next step from 0.5
    // must not fire it again. The step of 100 s would cross 100 loops but stops at
    // kMaxLoopsPerStep.
    for (float step : row.steps)
        animator.Update(step);

    EXPECT_EQ(receiver.calls.size(), static_cast<std::size_t>(row.fired));
}

// Steps are binary fractions, so a step that ends on an event's time ends exactly there.
INSTANTIATE_TEST_SUITE_P(
    Crossings, AnimatorCrossingTest,
    testing::Values(CrossingCase{"LoopEndWithoutEventTime", 0.875f, 0.9375f, {0.125f, 0}, 0},
                    CrossingCase{"EventTimeThenLoopEnd", 0.875f, 0.8125f, {0.25f, 0}, 1},
                    CrossingCase{"EventTimeInTwoLoops", 0.875f, 0.8125f, {1.125f, 0}, 2},
                    CrossingCase{"EventAtClipEndAcrossLoopEnd", 1.0f, 0.9375f, {0.125f, 0.125f}, 1},
                    CrossingCase{"EventAtStartOnEntry", 0.0f, 0.0f, {0, 0.25f}, 1},
                    CrossingCase{"StepEndingOnTheEvent", 0.5f, 0.25f, {0.25f, 0.25f}, 1},
                    CrossingCase{"HugeStepIsCapped", 0.5f, 0.0f, {100.0f, 0}, Animator::kMaxLoopsPerStep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EventArgumentsReachTheMethod)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pop", 1.0f);
    // Each event sets only the argument its method takes.
    controller->AddEvent("Pop", {.functionName = "Count", .time = 0.1f, .intParameter = 3});
    controller->AddEvent("Pop", {.functionName = "Scale", .time = 0.2f, .floatParameter = 1.5f});
    controller->AddEvent("Pop", {.functionName = "Say", .time = 0.3f, .stringParameter = "hi"});
    animator.runtimeAnimatorController = controller;
    // A single step passes all three events, which are sent in time order. The engine has not
    // stepped, hence frame 0.
    animator.Update(0.5f);

    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Count(3)@0", "Scale(1.500000)@0", "Say(hi)@0"}));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pop", 1.0f);
    // The object does have a Receiver, but its table has no such name. What counts is whether a
    // component takes the event, not whether one is present.
    controller->AddEvent("Pop", {.functionName = "Missing", .time = 0.5f});
    animator.runtimeAnimatorController = controller;
    animator.Update(2.0f);

    EXPECT_EQ(
        engine.Log().Messages(Engine::LogType::Error),
        (std::vector<std::string>{
            "'Screen' AnimationEvent 'Missing' on animation 'Pop' has no receiver! Are you missing a component?"}));
}

TEST_F(AnimatorTest, HandlerThatDeactivatesTheObjectEndsTheStep)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Close", 1.0f);
    // Both events lie at 0.5 s, and equal times fire in the order added. "DisableObject" therefore
    // runs first, and "Tick" is the one that must be dropped.
    controller->AddEvent("Close", {.functionName = "DisableObject", .time = 0.5f});
    controller->AddEvent("Close", {.functionName = "Tick", .time = 0.5f});
    animator.runtimeAnimatorController = controller;
    // The receiver switches off its own object, and with it the animator that is sending the
    // event.
    receiver.target = object;
    // Moves the frame count to 1, which is the frame recorded below.
    engine.Step(0.0);
    animator.Update(1.0f);
    // Frames after the switch-off must not send the dropped "Tick" either.
    engine.StepFrames(3);

    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"DisableObject()@1"}));
    object.SetActive(true);  // a fresh start: the disable reset the animator
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, HandlerThatDestroysTheObjectAtOnceEndsTheStepSafely)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Close", 0.1f);
    // The three events share one time and fire in this order. The exception is logged and does not
    // keep "DestroyNow" from running, whereas the destruction ends the step before "Tick".
    controller->AddEvent("Close", {.functionName = "Throw", .time = 0.05f});
    controller->AddEvent("Close", {.functionName = "DestroyNow", .time = 0.05f});
    controller->AddEvent("Close", {.functionName = "Tick", .time = 0.05f});
    animator.runtimeAnimatorController = controller;
    Engine::GameObject& other = engine.CreateObject("Other");
    Animator& survivor = other.AddComponent<Animator>();
    survivor.runtimeAnimatorController = controller;  // steps after the destroyed one, without a receiver
    // After this `object`, `animator` and `receiver` refer to destroyed things, so the checks use
    // only the engine's log and the survivor.
    engine.StepFrames(10);

    // One exception in all: the survivor plays the same events, but no receiver on its object
    // throws.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Exception), (std::vector<std::string>{"event failed"}));
    EXPECT_EQ(survivor.callLog().back().functionName, "Tick");  // the other animator went on to its last event
}

TEST_F(AnimatorTest, HandlerThatPlaysAnotherStateDropsTheRestOfTheStep)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Burst", 1.0f);
    controller->AddEvent("Burst", {.functionName = "PlayIdle", .time = 0.2f});
    controller->AddEvent("Burst", {.functionName = "Tick", .time = 0.4f});
    animator.runtimeAnimatorController = controller;
    receiver.replay = animator;
    animator.Play("Burst", 0, 0);
    // The step would reach 0.5 s and pass both events. The first one plays "Idle" at 0.2 s, which
    // drops "Tick" and the remaining 0.3 s, so "Idle" stands at exactly 0.
    animator.Update(0.5f);

    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"PlayIdle()@0"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

// --- Transitions -----------------------------------------------------------------------------------------------

class AnimatorTransitionTest : public AnimatorTest {
protected:
    // Builds the graph shared by the transition tests. "Wait" is added first and so is the default
    // state, looping every second. It leaves for "Opened" either by the trigger at its exit point
    // 0.5 or by the bool at any time. "Reset" can be entered from whichever state plays once
    // "Level" is above 2.
    void SetUp() override
    {
        controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
        controller->AddParameter("Open", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Level", AnimatorControllerParameterType::Int);
        controller->AddState("Wait", 1.0f, true);
        controller->AddState("Opened", 1.0f);
        controller->AddState("Reset", 1.0f);
        controller->AddTransition("Wait", "Opened").WithExitTime(0.5f).AddCondition(AnimatorConditionMode::If, 0, "Go");
        controller->AddTransition("Wait", "Opened").AddCondition(AnimatorConditionMode::If, 0, "Open");
        controller->AddAnyStateTransition("Reset").AddCondition(AnimatorConditionMode::Greater, 2, "Level");
        animator.runtimeAnimatorController = controller;
    }

    // Created with the fixture, before SetUp fills it. Tests can still add to it after the
    // animator has it.
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
};

TEST_F(AnimatorTransitionTest, TriggerWaitsForTheExitTimeAndIsConsumed)
{
    animator.Update(0.2f);
    animator.SetTrigger("Go");
    animator.Update(0.2f);  // at 0.4: before the exit point
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    animator.Update(0.2f);  // at 0.6: the exit point passed
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
    // A trigger can be read like a bool; false here means the transition used it up.
    EXPECT_FALSE(animator.GetBool("Go"));
    // Entering the default state is logged too, so "Wait" comes first.
    EXPECT_EQ(EventsOf(animator.callLog(), AnimatorLogEntry::Kind::StateEntered),
              (std::vector<std::string>{"Wait", "Opened"}));
}

TEST_F(AnimatorTransitionTest, TriggerSetAfterTheExitPointWaitsForTheNextLoop)
{
    // Already past 0.5, so the exit point of this loop is gone before the trigger is set.
    animator.Update(0.7f);
    animator.SetTrigger("Go");
    animator.Update(0.2f);  // 0.9: past this loop's exit point
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    // A trigger that no transition has used stays set, which lets the crossing of 1.5 in the next
    // step take it.
    EXPECT_TRUE(animator.GetBool("Go"));
    animator.Update(0.7f);  // 1.6: the next loop's exit point
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
}

TEST_F(AnimatorTransitionTest, BoolWithoutExitTimeSwitchesAtTheNextStep)
{
    animator.Update(0.1f);
    animator.SetBool("Open", true);
    // Setting a parameter changes no state by itself; transitions are looked at during Update.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    animator.Update(0.01f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
    EXPECT_TRUE(animator.GetBool("Open"));  // bools are not consumed
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionLeavesWhicheverStatePlays)
{
    animator.Play("Opened", 0, 0);
    // The comparison is strict: 2 is not greater than 2, so the state stays until the level is 3.
    animator.SetInteger("Level", 2);
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
    animator.SetInteger("Level", 3);
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Reset"));
}

TEST_F(AnimatorTransitionTest, ResetTriggerCancelsIt)
{
    animator.SetTrigger("Go");
    animator.ResetTrigger("Go");
    // Crosses the exit point at 0.5, where a trigger still set would have led to "Opened".
    animator.Update(0.6f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
}

TEST_F(AnimatorTransitionTest, OneShotSourceTransitionsWhenTheConditionComesLate)
{
    controller->AddParameter("Again", AnimatorControllerParameterType::Bool);
    // Added while the animator already uses the controller, and the new transition counts from the
    // next step.
    controller->AddTransition("Opened", "Wait").WithExitTime(1.0f).AddCondition(AnimatorConditionMode::If, 0, "Again");
    animator.Play("Opened", 0, 0);
    animator.Update(1.5f);  // ended, holding its last pose
    animator.SetBool("Again", true);
    // The exit time 1.0 was passed at 1.5, before the bool was set. A one-shot has no later loop
    // to wait for, so it leaves as soon as the condition holds.
    animator.Update(0.01f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wait"));
}

// --- Play, CrossFade and finishing --------------------------------------------------------------------------

TEST_F(AnimatorTest, PlayFromNormalizedTimeSkipsEarlierEvents)
{
    // The clip lasts 2 s, so the events lie at 0.5 s and 1.5 s.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Open", 2.0f);
    controller->AddEventAtNormalizedTime("Open", 0.25f, {.functionName = "Count", .intParameter = 1});
    controller->AddEventAtNormalizedTime("Open", 0.75f, {.functionName = "Count", .intParameter = 2});
    animator.runtimeAnimatorController = controller;
    // Starts at 1.0 s, beyond the first event, which is skipped and not made up for.
    animator.Play("Open", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator.Update(0.6f);  // to 0.8
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Count(2)@0"}));

    animator.Play("Open");  // already playing: goes on
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f);
    animator.Play("Open", 0, 0);  // from the start again
    // From the start 0.6 s passes the event at 0.5 s only, so "Count(1)" is the one call added.
    animator.Update(0.6f);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Count(2)@0", "Count(1)@0"}));
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateChangesNothing)
{
    animator.runtimeAnimatorController = ScreenController();
    animator.Play("Show", 0, 0);
    // An unknown state and an unknown layer each log their own warning, and "Show" goes on playing
    // after both.
    animator.Play("Missing", 0, 0);
    animator.Play("Show", 3, 0);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Show"));
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"Animator.GotoState: State could not be found", "Invalid Layer Index '3'"}));
}

TEST_F(AnimatorTest, CrossFadeEndsInTheTargetAndBlendsOnTheWay)
{
    auto controller = std::make_shared<AnimatorController>();
    // A curve with one key is constant, so "Small" always gives 1 and "Big" always gives 3. Any
    // value between them comes from the blend alone.
    controller->AddState("Small", 1.0f, true).motion->SetCurve("", "localScale.x", Engine::AnimationCurve{{0, 1}});
    controller->AddState("Big", 1.0f, true).motion->SetCurve("", "localScale.x", Engine::AnimationCurve{{0, 3}});
    animator.runtimeAnimatorController = controller;
    animator.Update(0.3f);
    animator.CrossFade("Big", 0.5f);  // half of the 1 s source: 0.5 s

    animator.Update(0.25f);
    // During the fade the source is still the current state and the target is the next one; they
    // change over only when the fade ends.
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Small"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Big"));
    // Half of the 0.5 s fade has passed, so the value is 1 + 0.5 * (3 - 1) = 2. The fallback -1
    // makes a missing value fail the check.
    EXPECT_FLOAT_EQ(animator.SampleProperty("", "localScale.x").value_or(-1), 2.0f);

    // Brings the fade to 0.55 s, past its 0.5 s, which ends the transition.
    animator.Update(0.3f);
    EXPECT_FALSE(animator.IsInTransition(0));
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Big"));
    EXPECT_NEAR(info.normalizedTime, 0.55, 1e-5);  // it played from the fade's start
    EXPECT_FLOAT_EQ(animator.SampleProperty("", "localScale.x").value_or(-1), 3.0f);
    // A property without a curve in the playing clips gives no value at all, not 0.
    EXPECT_FALSE(animator.SampleProperty("", "alpha").has_value());
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeStartsAtTheOffset)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Walk", 2.0f, true);
    animator.runtimeAnimatorController = controller;
    // Here the fade length and the offset are in seconds, not in parts of a clip: a fade of 0.2 s
    // into "Walk" from 0.5 s.
    animator.CrossFadeInFixedTime("Walk", 0.2f, 0, 0.5f);
    // Longer than the fade, so "Walk" is now current. It has also advanced by the whole step, to
    // 0.75 s of its 2 s, or 0.375.
    animator.Update(0.25f);
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_NEAR(info.normalizedTime, (0.5 + 0.25) / 2.0, 1e-5);
}

TEST_F(AnimatorTest, FinishCurrentStateRunsTheEndEventAndTheExitTransition)
{
    auto controller = ScreenController();
    // Has no condition, so reaching the end of "Show" is enough to go back to "Idle".
    controller->AddTransition("Show", "Idle").WithExitTime(1.0f);
    animator.runtimeAnimatorController = controller;
    animator.Play("Show", 0, 0);
    animator.speed = 0;  // a finish does not depend on the clock
    // Takes the state to its end in one call, without Update: the end event fires and then the
    // exit transition is taken.
    animator.FinishCurrentState(0);

    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"OnShowAnimationFinished()@0"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // "Idle" appears twice, first as the default state and then as the target of the exit
    // transition.
    EXPECT_EQ(EventsOf(animator.callLog(), AnimatorLogEntry::Kind::StateEntered),
              (std::vector<std::string>{"Idle", "Show", "Idle"}));
    EXPECT_EQ(EventsOf(animator.callLog(), AnimatorLogEntry::Kind::EventFired),
              (std::vector<std::string>{"OnShowAnimationFinished"}));
}

// --- Enable, disable and controllers ------------------------------------------------------------------------

struct DisableCase {
    // One way of switching the animator off, with and without keeping its state, and where it must
    // stand when it is back on.
    const char* name;
    bool keepState;
    bool deactivateObject;  // else disable the animator
    float timeAfter;        // normalized time after re-enabling
};

// Shares the animator fixture and runs each row of the table below.
class AnimatorDisableTest : public AnimatorTest, public testing::WithParamInterface<DisableCase> {};

TEST_P(AnimatorDisableTest, DisabledAnimatorDoesNotStep)
{
    const DisableCase& row = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Spin", 1.0f, true);
    controller->AddEventAtNormalizedTime("Spin", 0.9f, {.functionName = "Tick"});
    animator.runtimeAnimatorController = controller;
    animator.keepAnimatorStateOnDisable = row.keepState;
    engine.Step(0.0);
    // Starts before the event at 0.9, in a state other than the default, so keeping and resetting
    // give different results.
    animator.Play("Spin", 0, 0.5f);
    if (row.deactivateObject) {
        object.SetActive(false);
    } else {
        animator.enabled = false;
    }
    // Amounts to 1.5 s, enough to pass the event if the animator were still stepping.
    engine.StepFrames(30, 0.05);
    EXPECT_TRUE(receiver.calls.empty());

    if (row.deactivateObject) {
        object.SetActive(true);
    } else {
        animator.enabled = true;
    }
    // Read before another frame runs, so the time is exactly the one kept or reset: 0.5 in "Spin",
    // or 0 in the default state "Idle".
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(row.keepState ? "Spin" : "Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, row.timeAfter);
}

INSTANTIATE_TEST_SUITE_P(Disable, AnimatorDisableTest,
                         testing::Values(DisableCase{"DisabledResets", false, false, 0.0f},
                                         DisableCase{"DisabledKeepsState", true, false, 0.5f},
                                         DisableCase{"DeactivatedResets", false, true, 0.0f},
                                         DisableCase{"DeactivatedKeepsState", true, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ControllerSwapStartsFromTheNewDefaults)
{
    auto first = std::make_shared<AnimatorController>();
    first->AddParameter("Open", AnimatorControllerParameterType::Bool);
    first->AddState("A", 1.0f);
    auto second = std::make_shared<AnimatorController>();
    // AddParameter returns the stored parameter, so its default can be set in the same statement.
    second->AddParameter("Speed", AnimatorControllerParameterType::Float).defaultFloat = 2.5f;
    second->AddState("B", 1.0f);

    animator.runtimeAnimatorController = first;
    animator.SetBool("Open", true);
    animator.Update(0.5f);
    // Assigning a controller drops the old state, its progress and its parameters. The new default
    // state starts at 0, and "Speed" reads 2.5 without having been set.
    animator.runtimeAnimatorController = second;
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(animator.HasState(0, "A"));
}

TEST_F(AnimatorTest, WithoutControllerItWarnsOnceAndPlaysNothing)
{
    animator.Play("Show");
    animator.SetBool("Open", true);
    // Together with the two calls above, several uses lack a controller, yet one warning is
    // expected for all of them.
    engine.StepFrames(2);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"Animator is not playing an AnimatorController"}));
    // With nothing playing, the state info is returned empty, so callers can read it without a
    // check.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");
}

// --- Parameters and layers ------------------------------------------------------------------------------------

TEST_F(AnimatorTest, ParameterOfAnotherKindOrNameIsReported)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Count", AnimatorControllerParameterType::Int);
    controller->AddParameter("Zoom", AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle", 1.0f);
    animator.runtimeAnimatorController = controller;

    // A parameter can be addressed by its hash as well as by its name.
    animator.SetInteger(Animator::StringToHash("Count"), 4);
    // An int is not converted: the call is refused with the same message as for an unknown name,
    // and "Count" keeps its 4.
    animator.SetFloat("Count", 1.0f);
    animator.SetBool("Missing", true);
    animator.SetBool("Zoom", true);  // bools and triggers share their values

    EXPECT_EQ(animator.GetInteger("Count"), 4);
    EXPECT_TRUE(animator.GetBool("Zoom"));
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"Parameter 'Count' does not exist.", "Parameter 'Missing' does not exist."}));
}

TEST_F(AnimatorTest, LayersPlayTheirOwnStates)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    // Returns the index of the new layer, which later calls use to address it.
    const int help = controller->AddLayer("Help", 0.25f);
    controller->AddState("Hidden", 0.0f, false, help);
    controller->AddState("HelpVIP", 1.0f, true, help);
    animator.runtimeAnimatorController = controller;

    animator.Play("HelpVIP");  // layer -1: the first layer that has it
    // Has no effect: the base layer always counts in full, so its weight still reads 1 below.
    animator.SetLayerWeight(0, 0.0f);
    // Weights are limited to 1, so the 2 is stored as 1 and replaces the initial 0.25.
    animator.SetLayerWeight(help, 2.0f);

    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // States can be named with their layer in front, and the hash of that full name works as well.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(help).IsName("Help.HelpVIP"));
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(help), 1.0f);
    EXPECT_EQ(animator.GetLayerIndex("Help"), help);
    EXPECT_TRUE(animator.HasState(help, Animator::StringToHash("Help.HelpVIP")));
    EXPECT_FALSE(animator.HasState(0, "HelpVIP"));
}

TEST_F(AnimatorTest, StatesAddedAfterStartArePlayable)
{
    auto controller = std::make_shared<AnimatorController>();
    // The controller is still empty here. The animator picks up the state and the parameter added
    // later without being given the controller again.
    animator.runtimeAnimatorController = controller;
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");
    controller->AddState("Late", 1.0f);
    controller->AddParameter("Flag", AnimatorControllerParameterType::Bool);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Late"));
    animator.SetBool("Flag", true);
    EXPECT_TRUE(animator.GetBool("Flag"));
}

// --- Humanoid bones ----------------------------------------------------------------------------------------------

struct BoneCase {
    // What to ask for, and what must come back: a transform's name, or nothing, with or without a
    // warning.
    const char* name;
    bool withAvatar;
    Engine::HumanBodyBones asked;
    const char* expected;  // name of the transform found; nullptr: none
    const char* warning;   // the warning logged; nullptr: none
};

class AnimatorBoneTest : public AnimatorTest, public testing::WithParamInterface<BoneCase> {
protected:
    // Runs after the base fixture is built, so `object` already exists. The hierarchy has "Hips",
    // which the avatar leaves unmapped, and no "Neck" or "Head", which the avatar does map.
    AnimatorBoneTest()
    {
        Engine::GameObject& hips = object.CreateChild("Hips");
        hips.CreateChild("Spine").CreateChild("RightHand");
        hips.CreateChild("LeftHand");
    }
};

TEST_P(AnimatorBoneTest, BoneResolvesToTheTransformAtItsPath)
{
    if (GetParam().withAvatar) {
        auto avatar = std::make_shared<Engine::Avatar>("Character");
        avatar->SetBone(Engine::HumanBodyBones::RightHand, "Hips/Spine/RightHand");
        avatar->SetBone(Engine::HumanBodyBones::LeftHand, "Hips/LeftHand");
        avatar->SetBone(Engine::HumanBodyBones::Head, "Hips/Spine/Neck/Head");  // not built
        animator.avatar = avatar;
    }
    // Having an avatar is what makes the animator human, whatever objects lie below it.
    EXPECT_EQ(animator.isHuman(), GetParam().withAvatar);

    // The bone is looked up in the avatar, which gives a path to follow from the animator's
    // object. "Hips" exists as an object but is not mapped, so asking for it finds nothing.
    Engine::Transform* bone = animator.GetBoneTransform(GetParam().asked);

    if (GetParam().expected == nullptr) {
        EXPECT_EQ(bone, nullptr);
    } else {
        // Asserts rather than expects, because the lines after it dereference the pointer.
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone->gameObject().name, GetParam().expected);
        EXPECT_TRUE(bone->IsChildOf(object.transform()));
    }
    // A warning is due only when the avatar maps a bone to a path that leads nowhere. An unmapped
    // bone, LastBone and a missing avatar return null silently.
    const std::vector<std::string> warnings = engine.Log().Messages(Engine::LogType::Warning);
    if (GetParam().warning == nullptr) {
        EXPECT_TRUE(warnings.empty()) << engine.Log().Dump();
    } else {
        EXPECT_EQ(warnings, std::vector<std::string>{GetParam().warning});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bones, AnimatorBoneTest,
    testing::Values(BoneCase{"Mapped", true, Engine::HumanBodyBones::RightHand, "RightHand", nullptr},
                    BoneCase{"MappedNearTheRoot", true, Engine::HumanBodyBones::LeftHand, "LeftHand", nullptr},
                    BoneCase{"Unmapped", true, Engine::HumanBodyBones::Hips, nullptr, nullptr},
                    BoneCase{
                        "NotBuilt", true, Engine::HumanBodyBones::Head, nullptr,
                        "Animator.GetBoneTransform: no transform at 'Hips/Spine/Neck/Head' for avatar 'Character'"},
                    BoneCase{"LastBone", true, Engine::HumanBodyBones::LastBone, nullptr, nullptr},
                    BoneCase{"NoAvatar", false, Engine::HumanBodyBones::RightHand, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
