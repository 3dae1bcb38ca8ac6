/*
 * Checks the service that gives plain classes access to the engine's frame: delayed calls,
 * routines, update and pause events, and callbacks queued by other threads. The fixture
 * initialises a host and steps past its first frames, so the tests count from a steady 1/60 s per
 * frame. Delayed calls are kept by their delegate, which is also the key for replacing and
 * cancelling them. After Deinitialize the host has no engine object, and the tests check that each
 * kind of request is then ignored instead of failing.
 */
#include "framework/core/engine_host/EngineHostService.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/threading/ThreadUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Engine::EngineHostService;

// Compared with the whole log message, so it has to be spelled just as the service writes it.
constexpr const char* kCancelWarning = "Could not find delegate. Impossible to cancel invokation.";

class EngineHostServiceTest : public testing::Test {
protected:
    EngineHostServiceTest()
    {
        Halvern::RegisterCoreTypes();
        host->Initialize();
        engine.StepFrames(3);  // the host's component is awake and past its first update; frames are 1/60 s now
    }

    // Return a delegate that counts its calls.
    Engine::Delegate<> Counter(int& calls)
    {
        return Engine::MakeDelegate<>([&calls] { ++calls; });
    }

    Engine::TestEngine engine;
    // Declared after the engine and so released before it, while the engine is still there for the
    // host's cleanup.
    std::shared_ptr<EngineHostService> host = std::make_shared<EngineHostService>();
};

struct DelayCase {
    const char* name;
    bool realtime;
    double timeScale;
    double seconds;
    std::optional<int> frames;  // frames after the call until the callback runs; none: never within 5 s
};

class DelayedCallTest : public EngineHostServiceTest, public testing::WithParamInterface<DelayCase> {};

// Steps 300 frames and records the one in which the callback ran. With a time scale of 0.5 a frame
// adds 1/120 s of game time, so one second takes 120 frames; at 0 it adds nothing and the call
// never comes, unless it counts real time. Zero or negative delays have already passed and run on
// the next frame.
TEST_P(DelayedCallTest, FiresOnTheFrameAfterItsTimeHasPassed)
{
    const DelayCase& row = GetParam();
    Engine::Time::timeScale = row.timeScale;
    engine.Step();  // the call counts the step of the frame it is made in: one at this speed
    std::optional<int> firedAfter;
    int frame = 0;
    // Reads the loop counter by reference. A callback run inside InvokeAfter itself would record
    // 0, which no row expects.
    const auto callback = Engine::MakeDelegate<>([&] {
        EXPECT_FALSE(firedAfter.has_value()) << "called twice";
        firedAfter = frame;
    });
    if (row.realtime) {
        host->InvokeAfterRealtime(callback, row.seconds);
    } else {
        host->InvokeAfter(callback, row.seconds);
    }
    for (frame = 1; frame <= 300; ++frame)
        engine.Step();
    EXPECT_EQ(firedAfter, row.frames);
}

// At 60 frames a second: the call counts its own frame's step, so one second is 60 frames later.
INSTANTIATE_TEST_SUITE_P(Cases, DelayedCallTest,
                         testing::Values(DelayCase{"GameTime", false, 1.0, 1.0, 60},
                                         DelayCase{"GameTimeAtHalfSpeed", false, 0.5, 1.0, 120},
                                         DelayCase{"GameTimePaused", false, 0.0, 1.0, std::nullopt},
                                         DelayCase{"RealTimePaused", true, 0.0, 1.0, 60},
                                         DelayCase{"ZeroSeconds", false, 1.0, 0.0, 1},
                                         DelayCase{"NegativeSeconds", false, 1.0, -1.0, 1},
                                         DelayCase{"ZeroSecondsPaused", false, 0.0, 0.0, 1},
                                         DelayCase{"RealTimeZeroSeconds", true, 1.0, 0.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second call restarts the wait: due after 120 frames, not 60. So nothing has run at frame 90,
// one call has run at 120, and 120 frames more bring no leftover of the first.
TEST_F(EngineHostServiceTest, ASecondCallOfTheSameDelegateReplacesTheFirstAndStaysCancellable)
{
    int calls = 0;
    const auto callback = Counter(calls);
    host->InvokeAfter(callback, 1.0);
    host->InvokeAfter(callback, 2.0);
    engine.StepFrames(90);  // past the first call's second
    EXPECT_EQ(calls, 0);
    engine.StepFrames(30);
    EXPECT_EQ(calls, 1);
    engine.StepFrames(120);
    EXPECT_EQ(calls, 1);

    host->InvokeAfter(callback, 1.0);
    host->InvokeAfter(callback, 2.0);
    engine.StepFrames(90);
    // The replacement must be registered under the delegate, not lost when the first call was
    // dropped; otherwise this would log the warning and the call would still come at frame 120.
    host->CancelInvokeAfter(callback);
    engine.StepFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine.Log().Contains(LogType::Warning, kCancelWarning)) << engine.Log().Dump();
}

TEST_F(EngineHostServiceTest, CancellingWithoutAPendingCallWarns)
{
    int calls = 0;
    const auto callback = Counter(calls);
    host->CancelInvokeAfter(callback);
    EXPECT_EQ(engine.Log().Messages(LogType::Warning), std::vector<std::string>{kCancelWarning});

    host->InvokeAfter(callback, 0.1);
    // A delay of 0.1 s is 6 frames, so 10 are enough for the call to run and its entry to be
    // removed.
    engine.StepFrames(10);
    EXPECT_EQ(calls, 1);
    host->CancelInvokeAfter(callback);  // it ran: nothing pending any more
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 2u);
}

TEST_F(EngineHostServiceTest, AStopCancelsPendingCallsButKeepsTheirEntries)
{
    int calls = 0;
    const auto callback = Counter(calls);
    host->InvokeAfter(callback, 0.5);
    host->Deinitialize();
    engine.StepFrames(60);
    EXPECT_EQ(calls, 0);
    // The stop ended the waiting but left the entry, so a cancel in some later teardown finds it
    // and logs no warning.
    host->CancelInvokeAfter(callback);
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 0u) << engine.Log().Dump();

    host->InvokeAfter(callback, 0.1);  // no host object: ignored
    engine.StepFrames(60);
    EXPECT_EQ(calls, 0);
}

// Counts once before each pause, so the first count happens as soon as the routine is started. The
// shared pointer is a parameter and is kept alive by the routine itself.
Engine::Routine CountFrames(std::shared_ptr<int> frames, int total)
{
    for (int i = 0; i < total; ++i) {
        ++*frames;
        co_await Engine::NextFrame{};
    }
}

TEST_F(EngineHostServiceTest, ARoutineStartedWithACallbackReportsItsEnd)
{
    auto frames = std::make_shared<int>(0);
    std::vector<Engine::Routine> finished;
    const Engine::Routine routine =
        host->StartRoutine(CountFrames(frames, 3), [&](const Engine::Routine& done) { finished.push_back(done); });
    ASSERT_TRUE(routine.IsRunning());
    // The start counted 1 and these two frames make it 3, but the routine is still in its last
    // pause. It ends when the next frame resumes it, and only then is the callback due.
    engine.StepFrames(2);
    EXPECT_TRUE(finished.empty());
    engine.StepFrames(2);
    EXPECT_EQ(*frames, 3);
    // The callback receives the same routine that StartRoutine returned, so a caller can tell
    // several routines apart.
    EXPECT_EQ(finished, std::vector<Engine::Routine>{routine});
}

TEST_F(EngineHostServiceTest, AStoppedRoutineNeverCallsItsCallback)
{
    auto frames = std::make_shared<int>(0);
    int finished = 0;
    const Engine::Routine routine =
        host->StartRoutine(CountFrames(frames, 3), [&](const Engine::Routine&) { ++finished; });
    engine.Step();
    host->StopRoutine(routine);
    EXPECT_FALSE(routine.IsRunning());
    engine.StepFrames(10);
    // One count at the start and one for the single frame; after the stop nothing more is added.
    EXPECT_EQ(*frames, 2);
    EXPECT_EQ(finished, 0);
}

TEST_F(EngineHostServiceTest, WithoutItsObjectTheHostStartsNoRoutine)
{
    host->Deinitialize();
    auto frames = std::make_shared<int>(0);
    EXPECT_FALSE(host->StartRoutine(CountFrames(frames, 3)).IsValid());
    EXPECT_FALSE(host->StartRoutine(CountFrames(frames, 3), [](const Engine::Routine&) {}).IsValid());
    // Creating a routine does not run its body, so a refused start leaves the counter at 0.
    EXPECT_EQ(*frames, 0);
}

TEST_F(EngineHostServiceTest, EventsForwardTheFrameUntilTheStopAndWarnOutsideIt)
{
    std::vector<std::string> seen;
    const auto update = Engine::MakeDelegate<>([&] { seen.push_back("update"); });
    const auto after = Engine::MakeDelegate<>([&] { seen.push_back("after"); });
    const auto pause = Engine::MakeDelegate<bool>([&](bool paused) { seen.push_back(paused ? "paused" : "resumed"); });
    host->AddUpdate(update);
    host->AddAfterUpdate(after);
    host->AddApplicationPause(pause);
    engine.Step();
    // Sent directly and not by a frame, so "paused" follows the two entries of the step before.
    Engine::SendApplicationPause(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "after", "paused"}));

    host->RemoveUpdate(update);
    engine.Step();
    EXPECT_EQ(seen.back(), "after");

    host->Deinitialize();
    engine.Step();
    // Emptied after the stop, so that the check below sees only what the late calls and the last
    // frame might add.
    seen.clear();
    host->RemoveAfterUpdate(after);  // a late unsubscribe in a teardown: only a warning
    host->AddUpdate(update);
    engine.Step();
    EXPECT_TRUE(seen.empty());
    // One warning for the late removal and one for the late AddUpdate, which also had no effect.
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 2u) << engine.Log().Dump();
}

TEST_F(EngineHostServiceTest, CallbacksOfWorkerThreadsRunAfterTheHostsUpdate)
{
    std::vector<std::string> seen;
    host->AddUpdate(Engine::MakeDelegate<>([&] { seen.push_back("update"); }));
    std::thread worker(
        [&] { Halvern::Utility::ThreadUtility::ExecuteOnMainThread([&] { seen.push_back("queued"); }); });
    worker.join();
    // A call from another thread is queued and not run there. Had the worker run it at once,
    // "queued" would already be in the list.
    EXPECT_TRUE(seen.empty());
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "queued"}));
}

TEST_F(EngineHostServiceTest, ANewHostRunsCallbacksQueuedBeforeIt)
{
    bool ran = false;
    std::thread worker([&] { Halvern::Utility::ThreadUtility::ExecuteOnMainThread([&] { ran = true; }); });
    worker.join();
    // This host is neither initialised nor stepped, so it is the construction itself that empties
    // the queue.
    const auto second = std::make_shared<EngineHostService>();
    EXPECT_TRUE(ran);
}

}  // namespace
