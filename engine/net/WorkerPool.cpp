#include "engine/net/WorkerPool.h"

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/net/internal/TransferRegistry.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxThreadNameBytes = 15;  // the kernel's limit for a thread name

// The process-wide pool. At exit, transfers still running are cancelled before the pool joins its threads, so an
// exit never waits for a download to time out.
struct SharedPool {
    WorkerPool pool{"Worker", WorkerPool::kSharedThreadCount};
    SharedPool() = default;
    SharedPool(const SharedPool&) = delete;
    SharedPool& operator=(const SharedPool&) = delete;
    ~SharedPool() { internal::TransferRegistry::Get().CancelAll(true); }
};

}  // namespace

WorkerPool::WorkerPool(std::string poolName, int threadCount) : name(std::move(poolName))
{
    const int count = std::max(1, threadCount);
    threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        threads.emplace_back([this, i] { Work(static_cast<std::size_t>(i)); });
}

WorkerPool::~WorkerPool()
{
    Stop();
}

WorkerPool& WorkerPool::Shared()
{
    // Transfers run on this pool and register while they run: the registry is made first so that it outlives the
    // pool, whose destructor still runs the queued jobs at process exit.
    (void)internal::TransferRegistry::Get();
    static SharedPool shared;
    return shared.pool;
}

bool WorkerPool::Enqueue(std::function<void()> job)
{
    if (!job) return true;
    {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        jobs.push_back(std::move(job));
    }
    jobReady.notify_one();
    return true;
}

void WorkerPool::WaitIdle()
{
    std::unique_lock lock(mutex);
    const std::size_t self = IsWorkerThread() ? 1 : 0;  // a job waiting here counts as running
    idle.wait(lock, [&] { return jobs.empty() && running <= self; });
}

void WorkerPool::Stop()
{
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        stopping = true;
    }
    jobReady.notify_all();
    for (std::thread& thread : threads) {
        if (thread.joinable()) thread.join();
    }
}

std::size_t WorkerPool::PendingCount() const
{
    std::lock_guard lock(mutex);
    return jobs.size() + running;
}

bool WorkerPool::IsWorkerThread() const
{
    const auto self = std::this_thread::get_id();
    return std::any_of(threads.begin(), threads.end(),
                       [&](const std::thread& thread) { return thread.get_id() == self; });
}

void WorkerPool::Work(std::size_t index)
{
    const std::string threadName = (name + " " + std::to_string(index + 1)).substr(0, kMaxThreadNameBytes);
    pthread_setname_np(pthread_self(), threadName.c_str());
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, and every queued job has run
            job = std::move(jobs.front());
            jobs.pop_front();
            ++running;
        }
        // Nothing may leave a worker thread: an escaping error would end the process.
        try {
            job();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("A worker job failed: ") + error.what());
        } catch (...) {
            Debug::LogError("A worker job failed with an unknown error");
        }
        job = nullptr;  // release what it holds before the pool counts as idle
        {
            std::lock_guard lock(mutex);
            --running;
        }
        idle.notify_all();
    }
}

}  // namespace Engine
