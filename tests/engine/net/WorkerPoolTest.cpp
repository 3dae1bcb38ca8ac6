/*
 * Checks how WorkerPool runs, drains and refuses jobs. Jobs record their effects in atomics or
 * under a mutex, and the test reads them after WaitIdle or Stop has returned, which is the point
 * where the accepted jobs have finished.
 */
#include "engine/net/WorkerPool.h"

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

TEST(WorkerPoolTest, RunsEveryJobOffTheCallingThreadAndSurvivesAThrowingOne)
{
    Engine::TestEngine engine;  // captures the console
    Engine::WorkerPool pool("Test", 3);
    std::atomic<int> ran{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(pool.Enqueue([&, i] {
            // Thrown before the count is raised, so 49 of the 50 jobs are counted. The pool must
            // log the exception and carry on, or WaitIdle would not see the rest finish.
            if (i == 10) throw std::runtime_error("job 10 broke");
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            ++ran;
        }));
    }
    pool.WaitIdle();

    EXPECT_EQ(ran.load(), 49);
    EXPECT_EQ(pool.PendingCount(), 0u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"A worker job failed: job 10 broke"});
}

TEST(WorkerPoolTest, StopRunsTheQueuedJobsAndRefusesNewOnes)
{
    Engine::WorkerPool pool("Test", 1);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    pool.Enqueue([&] {
        while (!release.load())
            std::this_thread::yield();
        ++ran;
    });
    pool.Enqueue([&] { ++ran; });  // queued behind the first
    // Stop waits for the queued jobs, and the first of them spins until release is set. Called on
    // this thread it would block before the next line could set it.
    std::thread stopper([&] { pool.Stop(); });
    release = true;
    stopper.join();

    EXPECT_EQ(ran.load(), 2);
    EXPECT_FALSE(pool.Enqueue([&] { ++ran; }));
    EXPECT_EQ(ran.load(), 2);
}

TEST(WorkerPoolTest, JobWaitingForIdleWaitsForTheOthersOnly)
{
    Engine::WorkerPool pool("Test", 2);
    std::atomic<bool> otherDone{false};
    std::atomic<bool> waited{false};
    pool.Enqueue([&] {
        std::this_thread::yield();
        otherDone = true;
    });
    pool.Enqueue([&] {
        pool.WaitIdle();  // would never return if it counted itself
        waited = otherDone.load();
    });
    // Covers both jobs, including the one that is itself waiting, so the flag is final when it is
    // read.
    pool.WaitIdle();
    EXPECT_TRUE(waited.load());
}

}  // namespace
