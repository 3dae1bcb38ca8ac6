/*
 * Checks a worker that runs queued tasks one at a time, driven by a routine on the engine host.
 * FakeTask writes its name into a shared log when it executes, so a test registers tasks, steps
 * the engine and compares the log to see what ran and in which order. Locking the worker first
 * lets a queue form, which is how the compaction of cancelling and repeated tasks is observed. The
 * host has to be initialized and set in the core's slot before tasks can run.
 */
#include "framework/core/worker/Worker.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Core.h"
#include "framework/core/CoreSlot.h"
#include "framework/core/engine_host/EngineHostService.h"
#include "framework/core/worker/Task.h"
#include "tests/framework/core/QuietCore.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Worker::Task;

// A task of a window-like thing: "open:x" and "close:x" undo each other; tasks of the same key do the same work.
// It finishes at once unless told to keep running, and writes its name into the shared log when it runs.
class FakeTask final : public Task {
public:
    FakeTask(std::string name, std::string key, std::vector<std::string>& log)
        : name(std::move(name)), key(std::move(key)), log(log)
    {
    }

    void Execute() override
    {
        Task::Execute();
        log.push_back(name);
        if (!keepRunning) Success();
    }
    [[nodiscard]] bool IsValidTask() const override { return valid; }
    [[nodiscard]] bool WouldCancel(const Task& next) const override
    {
        // The cast is unchecked: the worker under test is typed to FakeTask, so its queue holds no
        // other kind of task.
        const auto& other = static_cast<const FakeTask&>(next);
        // "open:" has five characters, so substr(5) turns "open:x" into "x" and the match is
        // "close:x". The earlier task is asked about the later one; a close followed by an open
        // does not match.
        return key.starts_with("open:") && other.key == "close:" + key.substr(5);
    }
    [[nodiscard]] bool IsTheSameAs(const Task& other) const override
    {
        return key == static_cast<const FakeTask&>(other).key;
    }
    // Ends a task from outside. With keepRunning set, Execute returns without success and the task
    // stays the worker's current one until this is called.
    void Finish() { Success(); }

    std::string name;
    std::string key;
    bool keepRunning = false;
    bool valid = true;

private:
    // A reference, so that tasks write into one list in the order they run. The list must outlive
    // the last Execute.
    std::vector<std::string>& log;
};

// The worker reaches the host through the framework facade: bind a host of the test's own there.
class WorkerTest : public testing::Test {
protected:
    WorkerTest()
    {
        host->Initialize();
        Halvern::Core::SetSlot(Halvern::CoreSlot::EngineHost, host);
        engine.Step();
    }
    // The slot is static and outlasts the fixture; clearing it keeps the next test from meeting
    // this test's host.
    ~WorkerTest() override { Halvern::Core::SetSlot(Halvern::CoreSlot::EngineHost, nullptr); }

    std::shared_ptr<FakeTask> Make(std::string name, std::string key)
    {
        return std::make_shared<FakeTask>(std::move(name), std::move(key), ran);
    }

    // Declared first so that it is destroyed last: the core, the host and the worker live within
    // the engine's lifetime.
    Engine::TestEngine engine;
    Halvern::Test::QuietCore core;
    std::shared_ptr<Halvern::Engine::EngineHostService> host = std::make_shared<Halvern::Engine::EngineHostService>();
    Halvern::Worker::Worker<FakeTask> worker;
    std::vector<std::string> ran;
};

struct QueueCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> tasks;  // name, key, in registration order
    std::vector<std::string> ran;
};

class QueueCompactionTest : public WorkerTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(QueueCompactionTest, RunsWhatIsLeftAfterCompaction)
{
    worker.Lock();  // let the whole queue form before the first task is taken
    for (const auto& [name, key] : GetParam().tasks)
        EXPECT_TRUE(worker.RegisterTask(Make(name, key)));
    EXPECT_TRUE(ran.empty());
    worker.Unlock();
    engine.StepFrames(3);
    EXPECT_EQ(ran, GetParam().ran);
    // Tasks dropped by compaction have left the queue too, not just those that ran.
    EXPECT_EQ(worker.Tasks().Count(), 0);
}

// In PairInsideAPair, open:b and close:b are neighbours and vanish, which makes open:a and close:a
// neighbours, so they vanish as well. In PairNotAdjacent "y" stands between the two and everything
// runs. In Repetition the second "a" removes the first one and also the "b" between them, which
// leaves A2.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueCompactionTest,
    testing::Values(QueueCase{"CancellingPair", {{"open", "open:x"}, {"close", "close:x"}}, {}},
                    QueueCase{"PairInsideAPair",
                              {{"openA", "open:a"}, {"openB", "open:b"}, {"closeB", "close:b"}, {"closeA", "close:a"}},
                              {}},
                    QueueCase{"PairNotAdjacent",
                              {{"open", "open:x"}, {"other", "y"}, {"close", "close:x"}},
                              {"open", "other", "close"}},
                    QueueCase{"Repetition", {{"A", "a"}, {"B", "b"}, {"A2", "a"}}, {"A2"}},
                    QueueCase{"NoPattern", {{"A", "a"}, {"B", "b"}, {"C", "c"}}, {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkerTest, AnInvalidTaskIsAbortedWithoutRunning)
{
    auto invalid = Make("invalid", "i");
    invalid->valid = false;
    worker.RegisterTask(invalid);
    worker.RegisterTask(Make("next", "n"));
    // One frame is enough for both: the invalid task is aborted and its successor runs without a
    // further wait.
    engine.Step();
    EXPECT_EQ(invalid->CurrentState(), Task::State::Aborted);
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

TEST_F(WorkerTest, TheSameTaskObjectIsQueuedOnce)
{
    auto running = Make("running", "r");
    running->keepRunning = true;
    auto queued = Make("queued", "q");
    worker.RegisterTask(running);
    EXPECT_TRUE(worker.RegisterTask(queued));
    EXPECT_FALSE(worker.RegisterTask(queued));
    EXPECT_EQ(engine.Log().Messages(LogType::Error), std::vector<std::string>{"Task already registered!"});
    // The running task has already left the queue, so just `queued` is counted, and once.
    EXPECT_EQ(worker.Tasks().Count(), 1);
}

TEST_F(WorkerTest, ATaskEqualToTheRunningOneIsRefusedSilentlyWhileNothingWaits)
{
    auto running = Make("running", "r");
    running->keepRunning = true;
    worker.RegisterTask(running);
    // No frame has been stepped yet: an idle, unlocked worker takes a task as soon as it is
    // registered.
    EXPECT_EQ(worker.CurrentTask(), running);
    EXPECT_FALSE(worker.RegisterTask(Make("again", "r")));
    EXPECT_TRUE(worker.RegisterTask(Make("other", "o")));
    EXPECT_TRUE(worker.RegisterTask(Make("again", "r")));  // something waits: the repetition may be needed
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u);
}

TEST_F(WorkerTest, TasksRunOneAfterAnotherAsEachFinishes)
{
    auto first = Make("first", "1");
    first->keepRunning = true;
    worker.RegisterTask(first);
    worker.RegisterTask(Make("second", "2"));
    // However many frames pass, the second task waits until the first reports its end.
    engine.StepFrames(5);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    first->Finish();
    engine.StepFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(worker.CurrentTask(), nullptr);
}

TEST_F(WorkerTest, NestedLocksHoldTheQueueUntilTheLastUnlock)
{
    worker.Lock();
    worker.Lock();
    worker.RegisterTask(Make("held", "h"));
    worker.Unlock();
    engine.StepFrames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(worker.LockDepth(), 1);
    worker.Unlock();
    engine.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"held"});
}

TEST_F(WorkerTest, ALockTakenWhileATaskRunsHoldsOnlyTheNext)
{
    auto first = Make("first", "1");
    first->keepRunning = true;
    worker.RegisterTask(first);
    worker.RegisterTask(Make("second", "2"));
    // The lock does not interrupt `first`, which can still finish; it stops the worker from taking
    // `second` afterwards.
    worker.Lock();
    first->Finish();
    engine.StepFrames(5);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    worker.Unlock();
    engine.StepFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(WorkerTest, AQueuedTaskRunsAfterTheHostRestarts)
{
    auto interrupted = Make("interrupted", "i");
    interrupted->keepRunning = true;
    worker.RegisterTask(interrupted);
    worker.RegisterTask(Make("queued", "q"));

    host->Deinitialize();  // the framework stops: its routines end with the host's object
    engine.Step();
    host->Initialize();
    engine.Step();
    EXPECT_TRUE(worker.RegisterTask(Make("later", "l")));
    engine.StepFrames(3);
    // "interrupted" was logged when it started and appears once, so the restart does not run it
    // again. The queue survives the restart and keeps its order, with "queued" before "later".
    EXPECT_EQ(ran, (std::vector<std::string>{"interrupted", "queued", "later"}));
}

TEST_F(WorkerTest, WithoutAHostTasksWaitForTheNextChance)
{
    host->Deinitialize();
    worker.RegisterTask(Make("waiting", "w"));
    engine.StepFrames(3);
    EXPECT_TRUE(ran.empty());
    host->Initialize();
    // Nothing new is registered here: the last unlock by itself makes the worker try its queue
    // again, now that there is a host.
    worker.Lock();
    worker.Unlock();
    engine.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"waiting"});
}

TEST_F(WorkerTest, AWorkerDestroyedMidTaskLeavesItsRoutineHarmless)
{
    // Declared before the tasks that refer to it and outside the worker's block, so it is still
    // valid when the late frames run.
    std::vector<std::string> log;
    auto task = std::make_shared<FakeTask>("long", "l", log);
    task->keepRunning = true;
    {
        Halvern::Worker::Worker<FakeTask> shortLived;
        shortLived.RegisterTask(task);
        // Still queued when the worker is destroyed, so its name must not reach the log.
        shortLived.RegisterTask(std::make_shared<FakeTask>("never", "n", log));
    }
    task->Finish();
    engine.StepFrames(3);  // under the sanitizers a touch of the dead worker fails here
    EXPECT_EQ(log, std::vector<std::string>{"long"});
}

}  // namespace
