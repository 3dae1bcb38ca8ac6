#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "framework/core/threading/ManagedThread.h"

// Threads in the framework
// ========================
//
// Game and framework logic runs on the main thread, the engine's frame loop. Worker threads exist for file
// downloads, web requests and the callbacks of native services; they hand their results back through one queue of
// callbacks here, which the engine host service drains once per frame:
//
//     // on a worker thread
//     ThreadUtility::ExecuteOnMainThread([request] { request->Succeeded.Raise(); });
//     // on the main thread, once per frame after the host's update
//     ThreadUtility::InvokeAwaitingCallbacks();
//
// Which thread is the main thread is recorded by `SetMainThreadId`, which the engine runs first in its
// after-first-scene hook (`InstallEngineHooks`). Until then no thread counts as the main thread, so every callback
// waits for a drain, even one queued on the main thread.
//
// `RunMethodInThread` runs a method on a new named thread and logs its outcome. Every such thread is kept in a
// registry and joined at engine shutdown (and at process exit), so a thread method must end by itself: C++ cannot
// stop a thread from outside, so a method that wants to end early throws `ThreadAbortError`.

namespace Halvern::Utility {

/// Knows the main thread, carries work from other threads to it, and runs methods on named threads.
class ThreadUtility {
public:
    /// Order of the after-first-scene hook that records the main thread: before every other hook of that moment.
    static constexpr int kMainThreadHookOrder = -1'000'000;

    /// Register, for the engine run in progress, the after-first-scene hook that records the main thread (order
    /// `kMainThreadHookOrder`) and the shutdown hook that joins the threads started here and empties the queue.
    /// Called by the framework's start-up once per engine run, on the main thread, while the engine runs.
    static void InstallEngineHooks();

    /// Record the calling thread as the main thread.
    static void SetMainThreadId();
    /// Return whether the calling thread is the recorded main thread (false for every thread before
    /// `SetMainThreadId`).
    [[nodiscard]] static bool IsMainThread();

    /// Run `callback` now when called on the main thread (an error then reaches the caller); from any other thread,
    /// append it to the queue for the next drain. An empty callback does nothing. Any thread.
    static void ExecuteOnMainThread(std::function<void()> callback);
    /// The same for a callback with identity, which `RemoveAwaitingCallback` can take back while it waits.
    static void ExecuteOnMainThread(const ::Engine::Delegate<>& callback);
    /// Run every callback queued so far, in the order their appends succeeded, and leave the queue empty; a callback
    /// queued meanwhile waits for the next drain. An error of one callback is logged, and the others still run:
    /// they have left the queue already. Main thread.
    static void InvokeAwaitingCallbacks();
    /// Append a callback to the queue, whichever thread calls (a null one is ignored). Any thread; lock-free.
    static void AddAwaitingCallback(const ::Engine::Delegate<>& callback);
    /// Take the latest waiting addition of `callback` off the queue; return whether one was waiting. A callback that
    /// a drain has already taken runs anyway. Any thread.
    static bool RemoveAwaitingCallback(const ::Engine::Delegate<>& callback);
    /// Return whether any callback waits in the queue. Any thread.
    [[nodiscard]] static bool HasAwaitingCallbacks();

    /// Start a thread named `methodName` that runs `method`, logs "[Thread / <name>] Started" and "[Thread /
    /// <name>] Result: <result>", and then calls `callback` (when given) on that thread; callers that need the
    /// main thread pass their callback through `ExecuteOnMainThread`. Errors of the method and of the callback are
    /// caught and logged. An empty `method` logs "Target method passed to the thread is null" and ends without a
    /// callback. Return the thread's handle. Any thread; a thread that cannot be created raises `std::system_error`.
    static std::shared_ptr<ManagedThread> RunMethodInThread(std::string methodName, std::function<void()> method,
                                                            std::function<void()> callback = {});
    /// The same for a method that returns a task: the thread waits for the future, and a task that ends with
    /// `TaskCanceledError` gives "Async task cancelled." without an error line.
    static std::shared_ptr<ManagedThread> RunMethodInThreadAsync(std::string methodName,
                                                                 std::function<std::future<void>()> method,
                                                                 std::function<void()> callback = {});
    /// Wait for every thread started here to end and join it. A thread that calls this is not waited for.
    static void JoinThreads();

    /// Join the threads, drop the waiting callbacks and forget the main thread and the first drain: the state of a
    /// fresh process. Run by the shutdown hook of `InstallEngineHooks`. Main thread.
    static void Reset();

private:
    static void RunBody(const std::shared_ptr<internal::ThreadRunState>& state, const std::function<void()>& method,
                        const std::function<void()>& callback);
    static std::shared_ptr<ManagedThread> Start(
        std::string name, std::function<void(const std::shared_ptr<internal::ThreadRunState>&)> body);
};

}  // namespace Halvern::Utility
