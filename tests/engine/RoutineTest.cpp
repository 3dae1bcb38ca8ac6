/*
 * Checks when routines resume, in what order, and what ends them, by starting them on a component
 * and stepping a TestEngine by hand. The fixtures run one step in SetUp, so a test starts with its
 * host already set up. Routines and hosts write to logs held through shared pointers, and the
 * tests compare those lines with the expected sequence. Tests that use a log of their own keep the
 * host's "late" lines out of it. Later groups cover timed invokes, completion against stopping,
 * and fixed-step waits.
 */
#include "engine/Routine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/CustomWait.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Routine;
using Log = std::shared_ptr<std::vector<std::string>>;

/// Records the frame in which each step of its routines runs.
class Host : public Engine::Behaviour {
public:
    Log log = std::make_shared<std::vector<std::string>>();
    // Stamps the line with the current frame, for example "late@2".
    void Note(const std::string& what) { log->push_back(what + "@" + std::to_string(Engine::Time::frameCount())); }

protected:
    // Gives each frame a marker that shows whether a routine step ran before or after LateUpdate.
    void LateUpdate() override { Note("late"); }
};

class RoutineTest : public testing::Test {
protected:
    void SetUp() override { engine.Step(); }  // Awake, Start; frame 1

    std::vector<std::string> Lines() const { return *host.log; }

    Engine::TestEngine engine;
    // Created through engine, so it has to be declared after it.
    Host& host = engine.CreateObject("Host").AddComponent<Host>();
};

// Parameters by value: routines outlive the call that made them.
Routine Steps(Log log, std::shared_ptr<int> counter)
{
    log->push_back("begin@" + std::to_string(Engine::Time::frameCount()));
    co_await Engine::NextFrame{};
    ++*counter;
    log->push_back("next@" + std::to_string(Engine::Time::frameCount()));
    co_await Engine::EndOfFrame{};
    log->push_back("end@" + std::to_string(Engine::Time::frameCount()));
}

TEST_F(RoutineTest, RunsToTheFirstSuspensionAtOnceThenFrameByFrame)
{
    auto counter = std::make_shared<int>(0);
    // Drops what the SetUp frame logged, so the expected lines begin with the routine's own.
    host.log->clear();
    Routine handle = host.StartRoutine(Steps(host.log, counter));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"begin@1"}));
    EXPECT_TRUE(handle.IsRunning());
    engine.Step();
    // The whole rest of the routine fits in frame 2: NextFrame resumes before LateUpdate and
    // EndOfFrame after it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"begin@1", "next@2", "late@2", "end@2"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(*counter, 1);
}

Routine WaitGame(Log log, double seconds)
{
    co_await Engine::WaitForSeconds{seconds};
    log->push_back("game");
}

Routine WaitReal(Log log, double seconds)
{
    co_await Engine::WaitForSecondsRealtime{seconds};
    log->push_back("real");
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot)
{
    Engine::Time::timeScale = 0;
    host.StartRoutine(WaitGame(host.log, 0.5));
    host.StartRoutine(WaitReal(host.log, 0.5));
    // Clearing after the starts loses nothing, because both routines suspend before they log.
    host.log->clear();
    // 40 steps of 0.02 s make 0.8 s of real time, beyond the 0.5 s wait, while game time stands
    // still.
    engine.StepFrames(40, 0.02);
    EXPECT_EQ(Lines().size(), 41u);  // 40 late updates and the real-time wait
    EXPECT_NE(std::find(host.log->begin(), host.log->end(), "real"), host.log->end());
    EXPECT_EQ(std::find(host.log->begin(), host.log->end(), "game"), host.log->end());
    Engine::Time::timeScale = 1;
    // 30 steps add 0.6 s of game time, enough for the wait that was frozen so far.
    engine.StepFrames(30, 0.02);
    EXPECT_NE(std::find(host.log->begin(), host.log->end(), "game"), host.log->end());
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameThatReachesTheTime)
{
    // Binary fractions add up exactly, so the second frame lands on the wait's end and no rounding decides.
    auto done = std::make_shared<std::vector<std::string>>();
    host.StartRoutine(WaitGame(done, 0.25));  // at game time 0
    engine.Step(0.125);
    EXPECT_TRUE(done->empty());
    engine.Step(0.125);
    ASSERT_EQ(Engine::Time::time(), 0.25);
    EXPECT_EQ(*done, (std::vector<std::string>{"game"}));
}

Routine UntilFlag(Log log, std::shared_ptr<bool> flag)
{
    // The predicate copies the shared pointer, so the flag stays alive for as long as the wait may
    // ask for it.
    co_await Engine::WaitUntil{[flag] { return *flag; }};
    log->push_back("until");
    co_await Engine::WaitWhile{[flag] { return *flag; }};
    log->push_back("while");
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame)
{
    auto flag = std::make_shared<bool>(false);
    auto log = std::make_shared<std::vector<std::string>>();
    host.StartRoutine(UntilFlag(log, flag));
    engine.StepFrames(3);
    EXPECT_TRUE(log->empty());
    *flag = true;
    // The flag is still true when the routine goes on to WaitWhile, so it logs "until" and
    // suspends again within this step.
    engine.Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"until"}));
    *flag = false;
    engine.Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"until", "while"}));
}

// Needs two frames after its start, which the step counts in the tests below rely on.
Routine Child(Log log)
{
    log->push_back("child start");
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    log->push_back("child end");
}

Routine Parent(Log log)
{
    log->push_back("parent start");
    co_await Child(log);  // not started: runs nested
    log->push_back("parent end");
}

TEST_F(RoutineTest, AwaitingAnUnstartedRoutineRunsItNested)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine parent = host.StartRoutine(Parent(log));
    // Both start lines are there before any step: awaiting the child runs it at once, up to its
    // first suspension.
    EXPECT_EQ(*log, (std::vector<std::string>{"parent start", "child start"}));
    engine.StepFrames(2);
    // The parent goes on in the same step in which the child ends, with no extra frame between
    // them.
    EXPECT_EQ(*log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_TRUE(parent.IsDone());
}

TEST_F(RoutineTest, StoppingTheParentStopsItsNestedChild)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine parent = host.StartRoutine(Parent(log));
    host.StopRoutine(parent);
    // One frame more than the child needs to finish, so a missing "child end" means it was stopped
    // and not merely late.
    engine.StepFrames(3);
    EXPECT_EQ(*log, (std::vector<std::string>{"parent start", "child start"}));
}

// Takes a handle to a routine that is already running, so the await only waits and does not start
// it again.
Routine AwaitRunning(Log log, Routine other)
{
    co_await other;
    log->push_back("other ended");
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine child = host.StartRoutine(Child(log));
    host.StartRoutine(AwaitRunning(log, child));
    engine.StepFrames(2);
    // "child start" appears once, which shows that the await did not run the child a second time.
    EXPECT_EQ(*log, (std::vector<std::string>{"child start", "child end", "other ended"}));
}

class Countdown : public Engine::CustomWait {
public:
    explicit Countdown(int checks) : left(checks) {}
    // Decrements before comparing: from 3 it answers true at 2 and at 1, then false at 0, so the
    // third check ends the wait.
    bool KeepWaiting() override { return --left > 0; }
    int left;
};

Routine AwaitCustom(Log log)
{
    // Lives in the coroutine frame, so the count survives each suspension.
    Countdown wait(3);
    co_await wait;  // asked at once, then once per frame
    log->push_back("custom " + std::to_string(Engine::Time::frameCount()));
}

Routine AwaitOperation(Log log, std::shared_ptr<Engine::AsyncOperation> operation)
{
    co_await operation;
    log->push_back("loaded " + std::to_string(operation->isDone()));
}

TEST_F(RoutineTest, CustomWaitsAndAsyncOperationsAreAwaitable)
{
    auto log = std::make_shared<std::vector<std::string>>();
    host.StartRoutine(AwaitCustom(log));
    engine.StepFrames(2);
    // Checks fall in frame 1 at the start, then in frames 2 and 3; the third lets the routine go
    // on.
    EXPECT_EQ(*log, (std::vector<std::string>{"custom 3"}));

    Engine::SceneManager::RegisterScene("Empty", 1, [](Engine::Scene) {});
    // Additive, because a single load would replace the scene that holds the host and end its
    // routines with it.
    auto operation = Engine::SceneManager::LoadSceneAsync("Empty", Engine::LoadSceneMode::Additive);
    host.StartRoutine(AwaitOperation(log, operation));
    engine.Step();
    // The bool prints as 1, so the operation was already done when the routine resumed, within the
    // same step.
    EXPECT_EQ(log->back(), "loaded 1");
}

Routine Forever(Log log)
{
    for (;;) {
        co_await Engine::NextFrame{};
        log->push_back("tick");
    }
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDisablingDoesNot)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine routine = host.StartRoutine(Forever(log));
    host.enabled = false;
    engine.Step();
    // The one tick came while the component was disabled, so disabling alone does not hold a
    // routine back.
    EXPECT_EQ(log->size(), 1u);
    host.gameObject().SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    // Activating the object again does not revive the routine: the log stays at one line for the
    // next two frames.
    host.gameObject().SetActive(true);
    engine.StepFrames(2);
    EXPECT_EQ(log->size(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine routine = host.StartRoutine(Forever(log));
    Engine::Destroy(host.gameObject());
    engine.Step();  // the routine still steps in this frame; the owner dies at its end
    engine.StepFrames(2);
    EXPECT_EQ(log->size(), 1u);
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused)
{
    auto log = std::make_shared<std::vector<std::string>>();
    host.gameObject().SetActive(false);
    Routine routine = host.StartRoutine(Forever(log));
    // Refusal shows as an invalid handle and a logged error rather than as an exception to the
    // caller.
    EXPECT_FALSE(routine.IsValid());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "Coroutine couldn't be started because the the game object 'Host' is "
                                      "inactive!"));
}

Routine Throws(Log log)
{
    co_await Engine::NextFrame{};
    log->push_back("before throw");
    throw std::runtime_error("routine failed");
}

// The throw happens on resumption, inside StepFrames, which still has to return normally with the
// exception in the log.
TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine routine = host.StartRoutine(Throws(log));
    engine.StepFrames(2);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Exception, "routine failed"));
}

// Stops its owner's routines while it is one of them. The body runs on after that call as far as
// the co_await, and is not resumed from there.
Routine StopsItself(Log log, Engine::Ref<Host> owner)
{
    log->push_back("once");
    if (Host* host = owner.Get()) host->StopAllRoutines();
    co_await Engine::NextFrame{};
    log->push_back("never");
}

TEST_F(RoutineTest, ARoutineCanStopItselfFromInside)
{
    auto log = std::make_shared<std::vector<std::string>>();
    Routine routine = host.StartRoutine(StopsItself(log, host));
    engine.StepFrames(2);
    EXPECT_EQ(*log, (std::vector<std::string>{"once"}));
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RoutineTest, InvokesRunOnGameTimeAndEndWithTheirOwner)
{
    int once = 0;
    int repeated = 0;
    host.Invoke([&] { ++once; }, 0.1);
    host.InvokeRepeating([&] { ++repeated; }, 0.1, 0.1);
    EXPECT_TRUE(host.IsInvoking());
    // The repeating call falls due at 0.1, 0.2 and so on up to 0.6 s. The 31 steps add up to 0.62
    // s, past the sixth call and short of the seventh at 0.7 s.
    engine.StepFrames(31, 0.02);  // 0.6 s of game time
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 6);
    host.CancelInvoke();
    EXPECT_FALSE(host.IsInvoking());
    // Another 0.2 s, in which two more calls would have come due without the cancel.
    engine.StepFrames(10, 0.02);
    EXPECT_EQ(repeated, 6);
}

TEST_F(RoutineTest, ACallThatCancelsDropsTheOwnersOtherCallsDueInTheSameStep)
{
    int later = 0;
    // Registered first so that it runs first; the second call is already due by then and must
    // still be dropped.
    host.Invoke([&] { host.CancelInvoke(); }, 0.1);
    host.InvokeRepeating([&] { ++later; }, 0.1, 0.1);  // due in the same step, after the cancelling call
    engine.StepFrames(20, 0.02);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(host.IsInvoking());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Exception), 0u) << engine.Log().Dump();
}

}  // namespace

namespace {

Routine OneFrame()
{
    co_await Engine::NextFrame{};
}

// IsDone is true for both endings, so only HasCompleted tells a finished routine from a stopped
// one.
TEST_F(RoutineTest, CompletedOnlyWhenItRanToItsEnd)
{
    Routine finished = host.StartRoutine(OneFrame());
    Routine stopped = host.StartRoutine(OneFrame());
    stopped.Stop();
    engine.Step();
    EXPECT_TRUE(finished.HasCompleted());
    EXPECT_TRUE(stopped.IsDone());
    EXPECT_FALSE(stopped.HasCompleted());
}

}  // namespace

namespace {

/// Notes each fixed step it hears, to order the fixed-step routines against.
class FixedHost : public Engine::Behaviour {
public:
    Log log = std::make_shared<std::vector<std::string>>();

protected:
    void FixedUpdate() override { log->push_back("fixed"); }
};

// Every resumption notes the step's delta time, in milliseconds.
Routine EachFixedStep(Log log, int steps)
{
    for (int i = 0; i < steps; ++i) {
        co_await Engine::WaitForFixedUpdate{};
        // Adding 0.5 before the cast rounds to the nearest millisecond, so a product just under 20
        // does not print as 19.
        log->push_back("routine " + std::to_string(static_cast<int>(Engine::Time::deltaTime() * 1000 + 0.5)));
    }
}

class FixedRoutineTest : public testing::Test {
protected:
    void SetUp() override { engine.Step(); }

    Engine::TestEngine engine;
    FixedHost& host = engine.CreateObject("FixedHost").AddComponent<FixedHost>();
};

TEST_F(FixedRoutineTest, ResumesOncePerFixedStepAfterItsFixedUpdate)
{
    host.StartRoutine(EachFixedStep(host.log, 3));
    host.log->clear();
    engine.Step(0.05);  // two fixed steps of 0.02 s fit
    // The delta reads 20 ms, the length of the fixed step, not the 50 ms of the frame around it.
    EXPECT_EQ(*host.log, (std::vector<std::string>{"fixed", "routine 20", "fixed", "routine 20"}));
    // The 0.01 s left over from the first frame joins these 0.05 s, which makes room for three
    // steps instead of two.
    engine.Step(0.05);  // 0.1 s: three more steps, of which the routine takes its last one
    EXPECT_EQ(*host.log, (std::vector<std::string>{"fixed", "routine 20", "fixed", "routine 20", "fixed", "routine 20",
                                                   "fixed", "fixed"}));
}

TEST_F(FixedRoutineTest, WaitsWhileGameTimeStandsStill)
{
    Engine::Time::timeScale = 0;
    host.StartRoutine(EachFixedStep(host.log, 1));
    // At time scale zero these 0.5 s of frames add no game time, so no fixed step runs and the
    // routine has nothing to resume on.
    engine.StepFrames(10, 0.05);
    EXPECT_TRUE(host.log->empty());
    Engine::Time::timeScale = 1;
    engine.Step(0.03);
    EXPECT_EQ(*host.log, (std::vector<std::string>{"fixed", "routine 20"}));
}

TEST_F(FixedRoutineTest, AFrameWithoutAFixedStepLeavesItWaiting)
{
    host.StartRoutine(EachFixedStep(host.log, 1));
    engine.Step(0.01);
    EXPECT_TRUE(host.log->empty());
    // Unused time carries over: two frames of 0.01 s add up to one fixed step of 0.02 s.
    engine.Step(0.01);
    EXPECT_EQ(*host.log, (std::vector<std::string>{"fixed", "routine 20"}));
}

}  // namespace
