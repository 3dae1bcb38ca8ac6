#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

/// A small fixed set of worker threads that run queued jobs in order of arrival, for blocking work that must stay
/// off the main thread: file downloads, web requests, file writes.
///
/// A job that throws is logged to the console and the worker goes on. Jobs run on a worker thread: whatever they
/// hand to game code goes through the main-thread queue first. `Shared()` is the pool the network layer and the
/// framework use; at process exit it cancels the HTTP transfers still running, runs the jobs still queued and joins
/// its threads.
class WorkerPool {
public:
    static constexpr int kSharedThreadCount = 4;  ///< Downloads in parallel in the shared pool.

    /// Start `threadCount` (at least 1) threads named "<name> <n>".
    WorkerPool(std::string name, int threadCount);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    /// Stop: run the queued jobs, then join the threads.
    ~WorkerPool();

    /// Return the process-wide pool, started on first use. Any thread.
    [[nodiscard]] static WorkerPool& Shared();

    /// Queue a job; return false (and drop it) once the pool is stopping. An empty job is ignored. Any thread.
    bool Enqueue(std::function<void()> job);
    /// Wait until no job is queued or running. Called from a job of this pool, it waits for the others only.
    /// Any thread.
    void WaitIdle();
    /// Refuse new jobs, run the queued ones, and join the threads; later calls do nothing. Not from a job.
    void Stop();

    /// Return the number of jobs queued or running. Any thread.
    [[nodiscard]] std::size_t PendingCount() const;
    /// Return the number of worker threads.
    [[nodiscard]] std::size_t ThreadCount() const { return threads.size(); }

private:
    void Work(std::size_t index);
    [[nodiscard]] bool IsWorkerThread() const;

    std::string name;
    mutable std::mutex mutex;
    std::condition_variable jobReady;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    std::size_t running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace Engine
