#pragma once

#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Routine.h"
#include "framework/core/Core.h"
#include "framework/core/Log.h"
#include "framework/core/ManagedQueue.h"
#include "framework/core/Semaphore.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/worker/Task.h"

namespace Halvern::Worker {

/// Runs queued tasks strictly one after another, as a routine on the engine host service (`Core::EngineHost`).
///
/// Before each task the queue is compacted: a task directly followed by one it `WouldCancel` goes with it, and a
/// task X followed by Y and then by a Z that `IsTheSameAs` X goes with Y (Z stays). Only queued tasks are compared,
/// never the one running. `Lock` holds the queue (locks nest): the running task goes on, the next waits for the
/// last `Unlock`. When the framework stops, the routine stops with the host; the next `RegisterTask` or `Unlock`
/// starts a new one, and the task that was running then is dropped. The routine holds the worker's state weakly,
/// so a worker may be destroyed at any time. A task that never finishes blocks the queue: there is no time-out.
/// Main thread.
template <class T>
class Worker {
    static_assert(std::is_base_of_v<Task, T>, "a worker runs tasks");

public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Return the queued tasks, front first (the running task is not among them).
    [[nodiscard]] const ManagedQueue<std::shared_ptr<T>>& Tasks() const { return state->tasks; }
    /// Return the number of locks held.
    [[nodiscard]] int LockDepth() const { return state->semaphore.Value(); }
    /// Return whether any lock is held.
    [[nodiscard]] bool IsLocked() const { return state->semaphore.IsLocked(); }
    /// Return the running task, or null.
    [[nodiscard]] const std::shared_ptr<T>& CurrentTask() const { return state->currentTask; }

    /// Hold the queue; locks nest.
    void Lock() { state->semaphore.Raise(); }
    /// Release one lock; the last one lets the queue go on. Without a lock this is reported through
    /// `Exceptions::Throw` (the semaphore's error) and changes nothing.
    void Unlock()
    {
        const bool wasLocked = state->semaphore.IsLocked();
        state->semaphore.Release();
        if (wasLocked && state->semaphore.IsUnlocked()) TryRunTasks();
    }

    /// Queue `task` and start processing; return whether it was queued. Refused: a task equal to the running one
    /// while nothing else waits (silently: it repeats what runs), and the same task object queued twice (logged as
    /// "Task already registered!"). A null task is refused.
    bool RegisterTask(std::shared_ptr<T> task)
    {
        if (!task) return false;
        DropStoppedRoutine();
        Shared& current = *state;
        if (current.currentTask && current.tasks.Count() == 0 && current.currentTask->IsTheSameAs(*task)) {
            return false;
        }
        if (current.tasks.Contains(task)) {
            HALVERN_LOG.Error("Task already registered!");
            return false;
        }
        current.tasks.Enqueue(std::move(task));
        TryRunTasks();
        return true;
    }
    /// Remove every queued task for which `predicate` holds.
    template <class Predicate>
    void RemoveTask(Predicate predicate)
    {
        state->tasks.RemoveAllMatching([&](const std::shared_ptr<T>& task) { return predicate(*task); });
    }
    /// Empty the queue; the running task goes on.
    void ClearTasks() { state->tasks.Clear(); }

private:
    struct Shared {
        Semaphore semaphore;
        ManagedQueue<std::shared_ptr<T>> tasks;
        ::Engine::Routine routineEnumerator;
        std::shared_ptr<T> currentTask;
    };

    // A routine stopped with the host no longer processes: forget it and the task it ran.
    void DropStoppedRoutine()
    {
        if (state->routineEnumerator.IsValid() && !state->routineEnumerator.IsRunning()) {
            state->routineEnumerator = ::Engine::Routine();
            state->currentTask = nullptr;
        }
    }

    void TryRunTasks()
    {
        DropStoppedRoutine();
        if (state->semaphore.IsLocked() || state->routineEnumerator.IsRunning()) return;
        const auto host = Core::EngineHost();
        if (!host) return;  // no framework host yet: the next registration or unlock tries again
        state->routineEnumerator = Process(state);
        host->StartRoutine(state->routineEnumerator);
    }

    static ::Engine::Routine Process(std::weak_ptr<Shared> weak)
    {
        while (true) {
            {
                const auto current = weak.lock();
                if (!current) co_return;
                if (current->tasks.Count() == 0) {
                    current->routineEnumerator = ::Engine::Routine();
                    co_return;
                }
            }
            while (true) {
                const auto current = weak.lock();
                if (!current) co_return;
                if (current->semaphore.IsUnlocked()) break;
                co_await ::Engine::NextFrame{};
            }
            std::shared_ptr<T> task;
            {
                const auto current = weak.lock();
                if (!current) co_return;
                ResolveCurrentTask(*current);
                if (!current->currentTask) {
                    current->routineEnumerator = ::Engine::Routine();
                    co_return;
                }
                task = current->currentTask;
            }
            if (task->IsValidTask()) {
                task->Execute();
                while (!task->IsFinished()) {
                    co_await ::Engine::NextFrame{};
                    if (weak.expired()) co_return;
                }
            } else {
                task->Abort();
            }
            if (const auto current = weak.lock()) current->currentTask = nullptr;
        }
    }

    static void ResolveCurrentTask(Shared& current)
    {
        current.currentTask = nullptr;
        if (current.tasks.Count() == 0) return;
        CheckForCancelOuts(current.tasks);
        CheckForPatterns(current.tasks);
        if (current.tasks.Count() > 0) current.currentTask = current.tasks.Dequeue();
    }

    static void CheckForCancelOuts(ManagedQueue<std::shared_ptr<T>>& tasks)
    {
        auto& list = tasks.List();
        auto first = list.begin();
        while (first != list.end()) {
            auto second = std::next(first);
            if (second == list.end()) return;
            if ((*first)->WouldCancel(**second)) {
                list.erase(first, std::next(second));
                first = list.begin();  // the pair may have hidden another pair around it
            } else {
                first = second;
            }
        }
    }

    static void CheckForPatterns(ManagedQueue<std::shared_ptr<T>>& tasks)
    {
        auto& list = tasks.List();
        auto first = list.begin();
        while (first != list.end()) {
            auto second = std::next(first);
            if (second == list.end()) return;
            auto third = std::next(second);
            if (third == list.end()) return;
            if ((*third)->IsTheSameAs(**first)) {
                list.erase(first, third);  // the later repetition stays and does the work
                first = list.begin();
            } else {
                first = second;
            }
        }
    }

    std::shared_ptr<Shared> state = std::make_shared<Shared>();
};

}  // namespace Halvern::Worker
