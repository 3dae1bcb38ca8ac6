/*
 * Checks when scheduled actions run, how often, and how they are found and cancelled. A new item
 * first waits to join the scheduler in a later engine step; until then HasTimer and CancelInvoke
 * don't see it. The tests therefore schedule, step the engine by exact frame lengths and count the
 * runs. Small behaviours issue calls from Update, Start, a routine or OnDestroy, since the place
 * of the call decides the frame in which delay 0 is served. Further tests cover scene loads, a
 * paused game, throwing actions and engine shutdown.
 */
#include "game/foundation/scheduler/CInvoker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LogType.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/runtime/Guid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/internal/InvokerClock.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::CInvoker;
using Strings = std::vector<std::string>;

// Frames of 0.125 s: sums of them and of the delays below are exact, so no rounding decides a due time.
constexpr double kFrame = 0.125;

/// Calls `fn` from its first `Update`.
class CallOnUpdate final : public Engine::Behaviour {
public:
    std::function<void()> fn;

protected:
    void Update() override
    {
        // Empties `fn` before the call, so the action runs once however many updates follow.
        if (fn) std::exchange(fn, nullptr)();
    }
};

/// Calls `fn` from its `Start`.
class CallOnStart final : public Engine::Behaviour {
public:
    std::function<void()> fn;

protected:
    // There is no check for an empty `fn`, so it has to be assigned before the step that runs
    // Start.
    void Start() override { fn(); }
};

/// Calls `fn` from a routine, one frame after it started.
class CallFromRoutine final : public Engine::Behaviour {
public:
    std::function<void()> fn;

protected:
    void Start() override { StartRoutine(CallNextFrame(fn)); }

private:
    // Takes the callable by value: a coroutine keeps its own copy of such parameters across the
    // suspension, while a reference could dangle by the time it resumes.
    static Engine::Routine CallNextFrame(std::function<void()> call)
    {
        co_await Engine::NextFrame{};
        call();
    }
};

/// Cancels its timer when destroyed, as owners of cancelable calls do.
class CancelOnDestroy final : public Engine::Behaviour {
public:
    CInvoker::CallHandle handle;
    // Points to a flag owned by the test; it must be set before the object is destroyed and must
    // outlive it.
    bool* cancelled = nullptr;

protected:
    void OnDestroy() override { *cancelled = handle.Cancel(); }
};

class CInvokerTest : public testing::Test {
protected:
    CInvokerTest()
    {
        // Creates the scheduler up front, so the tests don't depend on which call would first
        // create it.
        CInvoker::Instance();
        engine.StepFrames(2, kFrame);  // past the first frame, whose delays count from start-up
    }

    static std::int64_t Frame() { return Engine::Time::frameCount(); }

    Engine::TestEngine engine;
};

// Delay 0: the frame in which the item runs, counted from the frame that scheduled it.
struct SourceCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and get all they need as
    // arguments. Each must bring about one call of `schedule`.
    void (*arrange)(Engine::TestEngine& engine, std::function<void()> schedule);
    std::int64_t framesLater;
};

class CInvokerSourceTest : public CInvokerTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(CInvokerSourceTest, DelayZeroRunsInTheFrameItsSourceAllows)
{
    // Zero means not run yet; the fixture has already stepped past the first frames.
    std::int64_t scheduledAt = 0;
    std::int64_t ranAt = 0;
    GetParam().arrange(engine, [&] {
        scheduledAt = Frame();
        CInvoker::InvokeDelayed([&] { ranAt = Frame(); }, 0, "");
    });
    // Steps frame by frame and stops as soon as the item has run, with ten frames as the limit.
    ASSERT_TRUE(engine.RunUntil([&] { return ranAt != 0; }, 10 * kFrame, kFrame));
    EXPECT_EQ(ranAt - scheduledAt, GetParam().framesLater);
}

// Calls from a button handler or a Start are served in the same frame, so the difference is 0.
// Calls from a running action, an Update or a routine wait for the next frame, so it is 1. An
// action that schedules itself with delay 0 thus runs once per frame and can't loop within one.
INSTANTIATE_TEST_SUITE_P(
    Sources, CInvokerSourceTest,
    testing::Values(SourceCase{"FromAnAction",
                               [](Engine::TestEngine&, std::function<void()> schedule) {
                                   CInvoker::InvokeDelayed(std::move(schedule), 0, "");
                               },
                               1},
                    SourceCase{"FromAButtonHandler",
                               [](Engine::TestEngine& engine, std::function<void()> schedule) {
                                   Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Ui");
                                   Engine::Button& button = Engine::UiKit::AddButton(canvas.gameObject(), "Go");
                                   // Fills the canvas with the button, so the click near the
                                   // corner hits it.
                                   Engine::UiKit::Stretch(button);
                                   button.onClick.AddListener(std::move(schedule));
                                   // The new button gets one frame in the scene before it is
                                   // clicked.
                                   engine.Step(kFrame);
                                   Engine::InputInjector::Click({10.0f, 10.0f});
                               },
                               0},
                    SourceCase{"FromAnUpdate",
                               [](Engine::TestEngine& engine, std::function<void()> schedule) {
                                   // `fn` is assigned after AddComponent returns, which is early
                                   // enough because updates run in the steps that follow.
                                   engine.CreateObject("Caller").AddComponent<CallOnUpdate>().fn = std::move(schedule);
                               },
                               1},
                    SourceCase{"FromAStart",
                               [](Engine::TestEngine& engine, std::function<void()> schedule) {
                                   engine.CreateObject("Caller").AddComponent<CallOnStart>().fn = std::move(schedule);
                               },
                               0},
                    SourceCase{"FromARoutine",
                               [](Engine::TestEngine& engine, std::function<void()> schedule) {
                                   engine.CreateObject("Caller").AddComponent<CallFromRoutine>().fn =
                                       std::move(schedule);
                               },
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CInvokerTest, OverdueItemsRunInSchedulingOrder)
{
    Strings runs;
    CInvoker::InvokeDelayed([&] { runs.push_back("delay 2"); }, 2, "");
    CInvoker::InvokeDelayed([&] { runs.push_back("delay 1"); }, 1, "");
    // The order comes from the calls and not from the due times: the item due at 2 s runs before
    // the one due at 1 s.
    engine.Step(3.0);  // back from the background: both are due in one step
    EXPECT_EQ(runs, (Strings{"delay 2", "delay 1"}));
}

// Scheduled in the application's first frame, at 5 s of real time: the delay counts from start-up.
struct FirstFrameCase {
    const char* name;
    double delaySeconds;
    bool ranAtFive;
    bool ranAtFiveAndThreeQuarters;
    bool ranAtSixAndAQuarter;
};

// Doesn't use the common fixture, which would step past the very frame these cases are about.
class CInvokerFirstFrameTest : public testing::TestWithParam<FirstFrameCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(CInvokerFirstFrameTest, DelayCountsFromStartUp)
{
    CInvoker::Instance();
    bool ran = false;
    // Posting delays the call until the engine is inside its first step, when real time already
    // stands at 5 s.
    Engine::Post([&] { CInvoker::InvokeDelayed([&] { ran = true; }, GetParam().delaySeconds, ""); });
    engine.Step(5.0);
    EXPECT_EQ(ran, GetParam().ranAtFive);
    // The checks fall at 5, 5.75 and 6.25 s of real time, on both sides of the 6 s at which the
    // second case is due.
    engine.Step(0.75);
    EXPECT_EQ(ran, GetParam().ranAtFiveAndThreeQuarters);
    engine.Step(0.5);
    EXPECT_EQ(ran, GetParam().ranAtSixAndAQuarter);
}

// A delay of 2 s has already passed at 5 s, so that item runs at once. A delay of 6 s is due at 6
// s; counted from the call it would be due at 11 s, and the last check would fail.
INSTANTIATE_TEST_SUITE_P(Delays, CInvokerFirstFrameTest,
                         testing::Values(FirstFrameCase{"AlreadyPassed", 2.0, true, true, true},
                                         FirstFrameCase{"DueAtSix", 6.0, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CInvokerTest, RepeatingIntervalsCountFromTheEndOfEachRun)
{
    double lag = 0;  // how long the actions so far took
    // Adds `lag` to the engine's clock, so an action can seem to take time without the test
    // waiting.
    Game::internal::SetInvokerRealTimeSource([&] { return Engine::Time::realtimeSinceStartup() + lag; });
    std::vector<double> starts;
    std::vector<double> ends;
    CInvoker::InvokeDelayedRepeating(
        [&] {
            starts.push_back(Game::internal::InvokerRealTime());
            lag += 0.25;  // the action takes a quarter second
            ends.push_back(Game::internal::InvokerRealTime());
        },
        0.5, 3, "x");
    std::vector<bool> timerAfterRun;
    for (int frame = 0; frame < 40; ++frame) {
        const std::size_t before = starts.size();
        engine.Step(kFrame);
        // Notes for each step with a run whether the timer is still listed afterwards.
        if (starts.size() != before) timerAfterRun.push_back(CInvoker::HasTimer("x"));
    }
    // Stops here on a wrong count, because the loop below compares neighbouring runs.
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // The next start comes at least 0.5 s after the previous end and less than one frame later
        // than that. An interval counted from the start would leave about 0.5 - 0.25 = 0.25 s and
        // fail.
        EXPECT_GE(starts[i] - ends[i - 1], 0.5) << "run " << i;
        EXPECT_LT(starts[i] - ends[i - 1], 0.5 + kFrame) << "run " << i;
    }
    // After the third run the timer is gone within the same step.
    EXPECT_EQ(timerAfterRun, (std::vector<bool>{true, true, false}));
}

TEST_F(CInvokerTest, RepetitionsAddedDuringTheLastRunCount)
{
    int runs = 0;
    CInvoker::InvokeDelayedRepeating(
        [&] {
            // The third run is the last one planned, so the item must look at its remaining count
            // after the action and not before: 3 + 2 = 5 runs.
            if (++runs == 3) CInvoker::AddRepetitions("x", 2);
        },
        0.5, 3, "x");
    // 60 frames are 7.5 s, well beyond what five intervals of 0.5 s need.
    engine.StepFrames(60, kFrame);
    EXPECT_EQ(runs, 5);
    EXPECT_FALSE(CInvoker::HasTimer("x"));
}

TEST_F(CInvokerTest, CancelBeforeTheItemJoinedFindsNothing)
{
    int runs = 0;
    CInvoker::InvokeDelayed([&] { ++runs; }, 0.5, "x");
    // No step has passed since the call, so the cancel finds nothing and, as the count below
    // shows, doesn't stop the item later either.
    EXPECT_FALSE(CInvoker::CancelInvoke("x"));
    EXPECT_FALSE(CInvoker::HasTimer("x"));
    engine.StepFrames(8, kFrame);
    EXPECT_EQ(runs, 1);
}

TEST_F(CInvokerTest, CancelAfterTheItemJoinedStopsItAndIsSeenUntilTheNextStepEnds)
{
    int runs = 0;
    CInvoker::InvokeDelayed([&] { ++runs; }, 0.5, "x");
    // In this step the item joins and can be found from then on.
    engine.Step(kFrame);
    EXPECT_TRUE(CInvoker::CancelInvoke("x"));
    // Cancelling marks the item and leaves it in the list until the next step removes it, so true
    // here doesn't mean that it will run.
    EXPECT_TRUE(CInvoker::HasTimer("x"));
    EXPECT_TRUE(CInvoker::CancelInvoke("x"));  // already cancelled, not yet removed
    engine.Step(kFrame);
    EXPECT_FALSE(CInvoker::HasTimer("x"));
    engine.StepFrames(8, kFrame);
    EXPECT_EQ(runs, 0);
}

// Which identifiers a cancel matches: whole texts, case-sensitive, absent only absent.
struct MatchCase {
    // An Id may be absent, which is different from being the empty text.
    const char* name;
    CInvoker::Id scheduled;
    CInvoker::Id cancelled;
    bool matches;
};

class CInvokerMatchTest : public CInvokerTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(CInvokerMatchTest, CancelMatchesWholeIdentifiers)
{
    bool ran = false;
    CInvoker::InvokeDelayed([&] { ran = true; }, 0.5, GetParam().scheduled);
    engine.Step(kFrame);
    // Both calls must use the same matching rule, and asking first must not change what the cancel
    // finds.
    EXPECT_EQ(CInvoker::HasTimer(GetParam().cancelled), GetParam().matches);
    EXPECT_EQ(CInvoker::CancelInvoke(GetParam().cancelled), GetParam().matches);
    engine.StepFrames(8, kFrame);
    EXPECT_EQ(ran, !GetParam().matches);
}

// "x" doesn't match "xy", so an id can't be used to cancel a group by its prefix. Absent and empty
// don't match in either direction.
INSTANTIATE_TEST_SUITE_P(Identifiers, CInvokerMatchTest,
                         testing::Values(MatchCase{"EmptyAndEmpty", "", "", true},
                                         MatchCase{"AbsentAndAbsent", std::nullopt, std::nullopt, true},
                                         MatchCase{"AbsentAndEmpty", std::nullopt, "", false},
                                         MatchCase{"EmptyAndAbsent", "", std::nullopt, false},
                                         MatchCase{"SameText", "x", "x", true}, MatchCase{"OtherCase", "x", "X", false},
                                         MatchCase{"Prefix", "xy", "x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CInvokerTest, ThrowingActionIsLoggedAndRemovedAndTheOthersRun)
{
    Strings runs;
    CInvoker::InvokeDelayed([&] { runs.push_back("before"); }, 0, "");
    // Sits between two other items due in the same step, to show that the exception stops neither
    // the step nor the item behind it.
    CInvoker::InvokeDelayedRepeating([] { throw std::runtime_error("boom"); }, 0, 5, "bad");
    CInvoker::InvokeDelayed([&] { runs.push_back("after"); }, 0, "");
    engine.Step(kFrame);
    EXPECT_EQ(runs, (Strings{"before", "after"}));
    EXPECT_FALSE(CInvoker::HasTimer("bad"));
    engine.StepFrames(4, kFrame);
    // Four repetitions were still open, yet after four more frames there is one message: the item
    // was dropped and not tried again.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error), Strings{"CInvoker: the action with id 'bad' threw: boom"});
}

TEST_F(CInvokerTest, AnAbsentActionIsCountedDown)
{
    // With delay 0 a step uses up one repetition, so two steps end the item although there is
    // nothing to call.
    CInvoker::InvokeDelayedRepeating(nullptr, 0, 2, "none");
    engine.Step(kFrame);
    EXPECT_TRUE(CInvoker::HasTimer("none"));
    engine.Step(kFrame);
    EXPECT_FALSE(CInvoker::HasTimer("none"));
}

TEST_F(CInvokerTest, ItemsOutliveASingleSceneLoad)
{
    Engine::SceneManager::RegisterScene("Next", 1, [](Engine::Scene) { Engine::CreateObject("Content"); });
    bool ran = false;
    CInvoker::Instance().gameObject().name = "renamed";  // survives the load only when it is the same object
    Engine::SceneManager::LoadScene("Next");
    // Scheduled after the load was requested, so the item has to survive the change of scene.
    CInvoker::InvokeDelayed([&] { ran = true; }, 1.0, "");
    engine.StepFrames(12, kFrame);
    EXPECT_TRUE(ran);
    EXPECT_EQ(CInvoker::Instance().gameObject().name, "renamed");
    // Proves that the new scene was really loaded; otherwise the checks above would say nothing.
    EXPECT_NE(Engine::GameObject::Find("Content"), nullptr);
}

TEST_F(CInvokerTest, ASchedulerFirstUsedInTheFrameOfASingleLoadKeepsItsItems)
{
    // Removes the scheduler that the fixture made, so the next call has to create one.
    Engine::DestroyImmediate(CInvoker::Instance().gameObject());
    Engine::SceneManager::RegisterScene("Next", 1, [](Engine::Scene) {});
    bool ran = false;
    // The load is requested before the scheduler exists, so a scheduler made in the frame of the
    // load must be kept as well.
    Engine::SceneManager::LoadScene("Next");
    CInvoker::InvokeDelayed([&] { ran = true; }, 0.5, "");  // creates the scheduler
    engine.StepFrames(8, kFrame);
    EXPECT_TRUE(ran);
}

TEST_F(CInvokerTest, DestroyingTheSchedulerDropsItsItems)
{
    bool ran = false;
    CInvoker& first = CInvoker::Instance();
    // Taken before the destruction, because the plain reference `first` can't show that its object
    // is gone.
    const Engine::Ref<CInvoker> firstRef(first);
    CInvoker::InvokeDelayed([&] { ran = true; }, 0.5, "x");
    engine.Step(kFrame);
    Engine::Destroy(first.gameObject());
    // Destroy takes effect with the step, not at the call.
    engine.Step(kFrame);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(CInvoker::HasTimer("x"));
    engine.StepFrames(8, kFrame);
    EXPECT_FALSE(ran);
    // The next use creates a new scheduler, which doesn't inherit the items of the old one.
    EXPECT_EQ(CInvoker::Instance().gameObject().name, "_TembrikInvoker");
}

TEST_F(CInvokerTest, DelaysElapseInRealTimeWhileTheGameIsPaused)
{
    // A scale of 0 stops game time, so the item can run only if its delay counts in real time.
    Engine::Time::timeScale = 0;
    bool ran = false;
    CInvoker::InvokeDelayed([&] { ran = true; }, 1.0, "");
    // Seven frames are 0.875 s, short of the delay; two more make 1.125 s and pass it.
    engine.StepFrames(7, kFrame);
    EXPECT_FALSE(ran);
    engine.StepFrames(2, kFrame);
    EXPECT_TRUE(ran);
    // The scale is a static value and is put back for whatever runs afterwards.
    Engine::Time::timeScale = 1;
}

TEST_F(CInvokerTest, CancelableHandleHoldsAFreshGuidAndReachesItsItem)
{
    int runs = 0;
    CInvoker::CallHandle handle = CInvoker::InvokeDelayedCancelable([&] { ++runs; }, 0.5, 1);
    const CInvoker::CallHandle other = CInvoker::InvokeDelayedCancelable([] {}, 0.5, 1);
    // Must hold before the parsed value is dereferenced in the next check.
    ASSERT_TRUE(Engine::Guid::TryParse(handle.id));
    EXPECT_EQ(Engine::Guid::TryParse(handle.id)->ToString(), handle.id);  // the lower-case 36-character form
    EXPECT_NE(handle.id, other.id);
    EXPECT_FALSE(handle.IsValid());  // not joined yet
    engine.Step(kFrame);
    EXPECT_TRUE(handle.IsValid());
    // Adds to the one repetition given at the call, which makes the two runs counted below.
    handle.AddRepetitions(1);
    engine.StepFrames(16, kFrame);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(handle.IsValid());
    // A finished item can't be cancelled, so a handle may be kept and used after its call is done.
    EXPECT_FALSE(handle.Cancel());
}

TEST(CInvokerShutdownTest, AnOwnerMayCancelWhileTheEngineShutsDown)
{
    // Declared outside the inner scope, because the owner writes to it while the engine there is
    // being destroyed.
    bool cancelled = false;
    {
        Engine::TestEngine engine;
        CancelOnDestroy& owner = engine.CreateObject("Owner").AddComponent<CancelOnDestroy>();
        owner.cancelled = &cancelled;
        owner.handle = CInvoker::InvokeDelayedCancelable([] {}, 10, 1);
        // Lets the item join, so a live timer with most of its 10 s left exists when the scope
        // ends.
        engine.StepFrames(2);
    }
    Engine::TestEngine engine;
    // Nothing of the first engine's items may carry over; the static calls have to find a
    // scheduler of the second engine.
    EXPECT_FALSE(CInvoker::HasTimer(std::nullopt));  // a fresh scheduler in the next run
    engine.Step();
    EXPECT_EQ(CInvoker::Instance().gameObject().name, "_TembrikInvoker");
}

}  // namespace
