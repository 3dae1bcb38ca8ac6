/*
 * Checks how a task completed through its TaskCompletionSource delivers its outcome to
 * continuations, to chained Then steps and to callers of Result. The fixture records the test's
 * own thread as the main thread, so a completion made there runs the continuations inline, while
 * one made on a worker waits until the test drains the queue. The first outcome is kept and later
 * ones are refused. An error travels down a chain past the steps it skips and is thrown again when
 * Result is called.
 */
#include "framework/core/tasks/Task.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Tasks::Task;
using Halvern::Tasks::TaskCompletionSource;
using Halvern::Utility::ThreadUtility;

class TaskTest : public testing::Test {
protected:
    // The inline expectations in these tests rely on this thread being known as the main thread.
    void SetUp() override { ThreadUtility::SetMainThreadId(); }
    // ThreadUtility keeps its state in statics, so the recorded thread and any waiting callbacks
    // are cleared before the next test.
    void TearDown() override { ThreadUtility::Reset(); }

    Engine::TestEngine engine;
};

TEST_F(TaskTest, ContinuationsRunInlineOnTheMainThreadInTheOrderAdded)
{
    TaskCompletionSource<int> source;
    std::vector<std::string> seen;
    source.GetTask().ContinueWith([&](const Task<int>& done) { seen.push_back("a" + std::to_string(done.Result())); });
    source.GetTask().ContinueWith([&](const Task<int>& done) { seen.push_back("b" + std::to_string(done.Result())); });
    EXPECT_TRUE(seen.empty());

    // Both continuations run before SetResult returns, in the order added: 7 gives "a7" and then
    // "b7".
    source.SetResult(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b7"}));
    // Added after completion: runs at once, on the main thread.
    source.GetTask().ContinueWith([&](const Task<int>&) { seen.push_back("late"); });
    EXPECT_EQ(seen.back(), "late");
}

TEST_F(TaskTest, CompletesOnceAndKeepsTheFirstOutcome)
{
    TaskCompletionSource<std::string> source;
    // The Try forms report a refused second outcome by returning false, while SetResult throws for
    // the same case.
    EXPECT_TRUE(source.TrySetResult("first"));
    EXPECT_FALSE(source.TrySetResult("second"));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_THROW(source.SetResult("third"), Halvern::InvalidOperationError);
    EXPECT_EQ(source.GetTask().Result(), "first");
    EXPECT_FALSE(source.GetTask().IsFaulted());
}

TEST_F(TaskTest, ResultRethrowsTheErrorAndRefusesARunningTask)
{
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    // Result does not wait for a running task; it throws at once.
    EXPECT_THROW((void)task.Result(), Halvern::InvalidOperationError);
    source.SetException(std::make_exception_ptr(std::out_of_range("gone")));
    EXPECT_TRUE(task.IsFaulted());
    // The stored exception keeps its own type and is not wrapped in another.
    EXPECT_THROW((void)task.Result(), std::out_of_range);
}

TEST_F(TaskTest, ThenChainsValuesTasksAndVoidSteps)
{
    TaskCompletionSource<int> first;
    TaskCompletionSource<std::string> inner;
    bool voidStepRan = false;
    // The value 5 becomes 10 in the first step. The second step returns a task, which is
    // unwrapped, so the chain is a Task of string and not a task of a task.
    Task<std::string> chained = first.GetTask().Then([](int value) { return value * 2; }).Then([&](int doubled) {
        EXPECT_EQ(doubled, 10);
        return inner.GetTask();  // the chain waits for this one
    });
    Task<void> done = chained.Then([&](const std::string&) { voidStepRan = true; });

    first.SetResult(5);
    // Both steps have run by now, but the chain takes its outcome from inner, which is still open.
    EXPECT_FALSE(chained.IsCompleted());
    inner.SetResult("ten");
    ASSERT_TRUE(chained.IsCompleted());
    EXPECT_EQ(chained.Result(), "ten");
    EXPECT_TRUE(voidStepRan);
    // On a void task Result has no value to give and only rethrows an error, so not throwing means
    // success.
    EXPECT_NO_THROW(done.Result());
}

TEST_F(TaskTest, ThenPassesAnErrorOnAndSkipsTheLaterSteps)
{
    TaskCompletionSource<void> source;
    int laterSteps = 0;
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void, giving a Task<void>.
    Task<int> thrown = source.GetTask().Then([]() -> int { throw std::logic_error("step failed"); });
    Task<int> after = thrown.Then([&](int value) {
        ++laterSteps;
        return value;
    });
    source.SetResult();
    EXPECT_THROW((void)after.Result(), std::logic_error);
    EXPECT_EQ(laterSteps, 0);

    // Starts from a task that has already failed, with a step that returns a task. That form of
    // Then skips its step just as the value form does.
    Task<int> failedUpstream =
        Task<int>::FromException(std::make_exception_ptr(std::runtime_error("up"))).Then([&](int value) {
            ++laterSteps;
            return Task<int>::FromResult(value);
        });
    EXPECT_THROW((void)failedUpstream.Result(), std::runtime_error);
    EXPECT_EQ(laterSteps, 0);
}

TEST_F(TaskTest, AThrowingContinuationIsLoggedAndTheOthersStillRun)
{
    TaskCompletionSource<int> source;
    bool secondRan = false;
    source.GetTask().ContinueWith([](const Task<int>&) { throw std::runtime_error("handler broke"); });
    source.GetTask().ContinueWith([&](const Task<int>&) { secondRan = true; });
    // The handler's exception goes to the log and does not reach the code that completes the task.
    EXPECT_NO_THROW(source.SetResult(1));
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error, "A task continuation failed: handler broke"));
}

TEST_F(TaskTest, CompletionOnAWorkerThreadIsPostedToTheMainThread)
{
    TaskCompletionSource<int> source;
    std::thread::id ranOn;
    int value = 0;
    source.GetTask().ContinueWith([&](const Task<int>& done) {
        ranOn = std::this_thread::get_id();
        value = done.Result();
    });
    // The lambda holds its own copy of the source, and completing the copy completes the task that
    // the continuation was added to.
    std::thread worker([source]() mutable { source.SetResult(3); });
    worker.join();
    // Nothing has run yet: the continuation waits in the main-thread queue, holding the task alive.
    EXPECT_EQ(value, 0);
    // Asserted before the drain, so a completion that was never queued is told apart from a queue
    // that failed to run it.
    ASSERT_TRUE(ThreadUtility::HasAwaitingCallbacks());
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
