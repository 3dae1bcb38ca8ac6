/*
 * Checks the hand-over between worker threads and the main thread: which callbacks run at once,
 * which wait for InvokeAwaitingCallbacks, and how a thread started through ThreadUtility reports
 * its end. The main thread is recorded by the engine's first Step, so a test that needs it steps
 * first; until then every callback is queued, even from the test's own thread. The first drain
 * matters too, because a main-thread call made before it logs a warning. A table of cases covers
 * the ways a thread's method can end, by returning or by throwing.
 */
#include "framework/core/threading/ThreadUtility.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/core/threading/TaskCanceledError.h"
#include "framework/core/threading/ThreadAbortError.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Utility::ThreadUtility;
using namespace std::chrono_literals;

constexpr auto kThreadBound = 30s;  // generous: only a hung thread comes near it

class ThreadUtilityTest : public testing::Test {
protected:
    // The engine member already exists when this body runs. Installing the hooks does not record
    // the main thread yet; that happens in the first Step.
    ThreadUtilityTest() { ThreadUtility::InstallEngineHooks(); }

    // Queue from a worker thread, as a download does, and wait until the append is done.
    static void QueueFromWorker(std::function<void()> callback)
    {
        // Capturing by reference is enough because the join below keeps callback alive until the
        // thread is done. The join also fixes the order: calls made one after another are queued
        // in that order.
        std::thread worker([&] { ThreadUtility::ExecuteOnMainThread(std::move(callback)); });
        worker.join();
    }

    Engine::TestEngine engine;
    std::vector<std::string> ran;
};

TEST_F(ThreadUtilityTest, MainThreadIsRecordedBeforeEveryOtherHookOfTheFirstScene)
{
    std::vector<bool> seenByHook;
    // Registered before the start-up's hook and at the default order: still runs after it.
    Engine::AddLoadHook(Engine::LoadHook::AfterFirstScene,
                        [&] { seenByHook.push_back(ThreadUtility::IsMainThread()); });
    // Before the first Step no thread counts as the main one, not even the thread that will be
    // recorded.
    EXPECT_FALSE(ThreadUtility::IsMainThread());
    engine.Step();
    EXPECT_EQ(seenByHook, std::vector<bool>{true});
    EXPECT_TRUE(ThreadUtility::IsMainThread());
    // Starts as true, so a false afterwards can only have been written by the other thread.
    bool elsewhere = true;
    std::thread([&] { elsewhere = ThreadUtility::IsMainThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

TEST_F(ThreadUtilityTest, WorkerCallbackWaitsForTheDrainWhileAMainThreadOneRunsAtOnce)
{
    engine.Step();  // records the main thread
    // Gets the first drain out of the way, so the main-thread call below is past the point where
    // it would be warned about.
    ThreadUtility::InvokeAwaitingCallbacks();
    QueueFromWorker([this] { ran.push_back("worker"); });
    // Runs inside the call and so overtakes the worker's callback, which was queued earlier.
    ThreadUtility::ExecuteOnMainThread([this] { ran.push_back("main"); });
    EXPECT_EQ(ran, std::vector<std::string>{"main"});
    EXPECT_TRUE(ThreadUtility::HasAwaitingCallbacks());

    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(ran, (std::vector<std::string>{"main", "worker"}));
    EXPECT_FALSE(ThreadUtility::HasAwaitingCallbacks());
    ThreadUtility::InvokeAwaitingCallbacks();  // each callback runs once
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ThreadUtilityTest, BeforeTheMainThreadIsRecordedEveryCallbackWaits)
{
    // This is the thread that a Step would record, but none has happened, so the callback is
    // queued and not run inline.
    ThreadUtility::ExecuteOnMainThread([this] { ran.push_back("early"); });
    EXPECT_TRUE(ran.empty());
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(ran, std::vector<std::string>{"early"});
}

TEST_F(ThreadUtilityTest, MainThreadCallbackBeforeTheFirstDrainWarnsAndRuns)
{
    engine.Step();
    ThreadUtility::ExecuteOnMainThread([this] { ran.push_back("main"); });
    EXPECT_EQ(ran, std::vector<std::string>{"main"});
    ASSERT_EQ(engine.Log().Count(LogType::Warning), 1u) << engine.Log().Dump();
    EXPECT_NE(engine.Log().Messages(LogType::Warning)[0].find("ThreadUtility.InvokeAwaitingCallbacks"),
              std::string::npos);

    // After one drain the warning no longer applies, so the count stays at 1 for the second call.
    ThreadUtility::InvokeAwaitingCallbacks();
    ThreadUtility::ExecuteOnMainThread([this] { ran.push_back("again"); });
    EXPECT_EQ(engine.Log().Count(LogType::Warning), 1u);
}

TEST_F(ThreadUtilityTest, AppendsFromManyThreadsRunOnceEachInTheirThreadsOrder)
{
    constexpr int kThreads = 8;
    constexpr int kAppends = 1000;
    // Filled only by the callbacks, which run in the drains on this thread, so no lock is needed.
    // Without a Step no main thread is recorded, and each of the 8 x 1000 appends goes through the
    // queue.
    std::vector<std::vector<int>> runs(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop changes it while the workers run; the other
        // variables outlive the joins and are taken by reference.
        workers.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads) {
            }  // all start appending together, so the appends race
            // The callback copies i because it runs after the loop has moved on. Its value later
            // shows the order of the appends.
            for (int i = 0; i < kAppends; ++i)
                ThreadUtility::ExecuteOnMainThread([&runs, t, i] { runs[t].push_back(i); });
        });
    }
    // Drain while they append: each callback lands in exactly one batch.
    bool appending = true;
    while (appending) {
        // Draining during the appends makes batches of uneven size, so the moment a batch is taken
        // also races with the workers.
        ThreadUtility::InvokeAwaitingCallbacks();
        appending = false;
        for (const auto& run : runs)
            appending = appending || run.size() < static_cast<std::size_t>(kAppends);
        // Gives the workers a chance to append before the next drain.
        if (appending) std::this_thread::yield();
    }
    for (auto& worker : workers)
        worker.join();
    // The loop stops once each run has at least 1000 entries. A callback that was still queued for
    // a second time would run here and make its list too long.
    ThreadUtility::InvokeAwaitingCallbacks();

    // Each thread should leave 0 to 999 in order, so one comparison finds a lost, a repeated and a
    // misplaced callback.
    std::vector<int> expected(kAppends);
    for (int i = 0; i < kAppends; ++i)
        expected[i] = i;
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(runs[t], expected) << "thread " << t;
}

TEST_F(ThreadUtilityTest, ThrowingCallbackIsLoggedAndTheRestOfTheBatchRuns)
{
    // Nothing is drained between the three calls, so they share one batch with the throwing
    // callback in the middle.
    QueueFromWorker([this] { ran.push_back("first"); });
    QueueFromWorker([] { throw std::runtime_error("result handler broke"); });
    QueueFromWorker([this] { ran.push_back("third"); });
    ThreadUtility::InvokeAwaitingCallbacks();

    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"Exception while executing a main thread callback:\nresult handler broke"});
}

TEST_F(ThreadUtilityTest, CallbackTakenBackBeforeTheDrainDoesNotRun)
{
    // Kept in variables because taking a callback back needs the delegate that was queued.
    auto kept = Engine::MakeDelegate<>([this] { ran.push_back("kept"); });
    auto takenBack = Engine::MakeDelegate<>([this] { ran.push_back("taken back"); });
    ThreadUtility::AddAwaitingCallback(kept);
    ThreadUtility::AddAwaitingCallback(takenBack);
    EXPECT_TRUE(ThreadUtility::RemoveAwaitingCallback(takenBack));
    // The entry is already gone, so the second removal finds nothing and says so.
    EXPECT_FALSE(ThreadUtility::RemoveAwaitingCallback(takenBack));
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

TEST_F(ThreadUtilityTest, ShutdownJoinsThreadsAndDropsWaitingCallbacks)
{
    // Records the main thread, so the last check shows that Reset clears it and not that it was
    // never set.
    engine.Step();
    std::atomic<bool> release{false};
    auto thread = ThreadUtility::RunMethodInThread("Lingering", [&] {
        while (!release.load())
            std::this_thread::yield();
        // Queued while the shutdown may already be under way. It must neither run nor be left
        // waiting.
        ThreadUtility::ExecuteOnMainThread([] { FAIL() << "ran after the engine stopped"; });
    });
    // Set before Reset, because Reset joins the thread and the thread spins until this flag is
    // true.
    release = true;
    ThreadUtility::Reset();  // what the shutdown hook runs
    EXPECT_FALSE(thread->IsAlive());
    EXPECT_FALSE(ThreadUtility::HasAwaitingCallbacks());
    EXPECT_FALSE(ThreadUtility::IsMainThread());
}

// One way for a thread's method to end: the result text it should leave and the exact error lines
// it should log.
struct RunCase {
    const char* name;
    std::function<void()> method;
    const char* result;
    std::vector<std::string> errors;
};

class ThreadRunTest : public ThreadUtilityTest, public testing::WithParamInterface<RunCase> {};

TEST_P(ThreadRunTest, LogsTheOutcomeThenCallsBackOnTheThread)
{
    const RunCase& row = GetParam();
    std::atomic<bool> calledBack{false};
    // Not atomic, but written before calledBack is set and read only after that flag has been
    // loaded, so the flag orders the two accesses.
    std::thread::id callbackThread;
    auto thread = ThreadUtility::RunMethodInThread("LoadCatalogue", row.method, [&] {
        callbackThread = std::this_thread::get_id();
        calledBack = true;
    });
    // The checks below read what the thread leaves behind, so it has to be finished first.
    ASSERT_TRUE(thread->WaitFor(kThreadBound));

    // Expected in every row, so the completion callback also runs after a method that threw.
    EXPECT_TRUE(calledBack.load());
    EXPECT_EQ(callbackThread, thread->Id());
    EXPECT_EQ(thread->Name(), "LoadCatalogue");
    EXPECT_EQ(thread->Result(), row.result);
    // Compares the whole list, so an extra error line fails the row as well; the Success row
    // expects none.
    EXPECT_EQ(engine.Log().Messages(LogType::Error), row.errors);
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "[Thread / LoadCatalogue] Started")) << engine.Log().Dump();
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, std::string("[Thread / LoadCatalogue] Result: ") + row.result));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ThreadRunTest,
                         testing::Values(RunCase{"Success", [] {}, "Success", {}},
                                         RunCase{"Throws",
                                                 [] { throw std::runtime_error("catalogue file is corrupt"); },
                                                 "Unexpected error",
                                                 {"Exception while executing thread:\ncatalogue file is corrupt"}},
                                         RunCase{"Aborted",
                                                 [] { throw Halvern::Utility::ThreadAbortError(); },
                                                 "Aborted",
                                                 {"Thread aborted while executing LoadCatalogue"}},
                                         RunCase{
                                             "AbortedNested",
                                             [] {
                                                 try {
                                                     throw Halvern::Utility::ThreadAbortError();
                                                 } catch (...) {
                                                     // Has to be called inside the handler, where it
                                                     // stores the abort inside a runtime_error. Seen from
                                                     // outside this is an ordinary error, so the row
                                                     // passes only if the nested exception is looked at
                                                     // too.
                                                     std::throw_with_nested(std::runtime_error("while parsing"));
                                                 }
                                             },
                                             "Aborted with nested exception",
                                             {"Thread aborted with nested exception while executing LoadCatalogue"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadUtilityTest, NullMethodIsLoggedWithoutACallback)
{
    bool calledBack = false;
    // The empty braces make an empty std::function, which is the null method. The thread still
    // starts and ends, but it leaves no result and does not call back.
    auto thread = ThreadUtility::RunMethodInThread("Nothing", {}, [&] { calledBack = true; });
    ASSERT_TRUE(thread->WaitFor(kThreadBound));
    EXPECT_FALSE(calledBack);
    EXPECT_EQ(thread->Result(), std::nullopt);
    EXPECT_EQ(engine.Log().Messages(LogType::Error),
              std::vector<std::string>{"Target method passed to the thread is null"});
}

TEST_F(ThreadUtilityTest, CancelledTaskEndsWithoutAnErrorLine)
{
    auto thread = ThreadUtility::RunMethodInThreadAsync("FetchOffers", [] {
        // The exception is thrown on the thread of std::async and kept in the future, so it comes
        // out only when the result is fetched from it.
        return std::async(std::launch::async, [] { throw Halvern::Utility::TaskCanceledError(); });
    });
    ASSERT_TRUE(thread->WaitFor(kThreadBound));
    // A cancellation counts as an outcome and not as a fault: it leaves a result text but no error
    // line.
    EXPECT_EQ(thread->Result(), "Async task cancelled.");
    EXPECT_EQ(engine.Log().Count(LogType::Error), 0u) << engine.Log().Dump();
}

}  // namespace
