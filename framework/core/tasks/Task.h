#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/Exception.h"
#include "framework/core/threading/ThreadUtility.h"

// Awaitable results
// =================
//
// A `Task<T>` is the result of an operation that completes later: it ends once, with a value or with an error.
// The side that completes it holds a `TaskCompletionSource<T>`; everyone else holds copies of the task, which all
// share one state.
//
//     TaskCompletionSource<int> source;
//     Task<int> answer = source.GetTask();
//     answer.ContinueWith([](const Task<int>& done) { ... done.Result() ... });   // reads value or error
//     Task<std::string> text = answer.Then([](int value) { return std::to_string(value); });
//     source.SetResult(42);
//
// Continuations run on the main thread: inline, in the order they were added, when the task completes on the main
// thread (or when one is added to a completed task there); posted through `ThreadUtility::ExecuteOnMainThread` when
// the task completes on another thread. Until the main thread is recorded, every continuation waits for the next
// drain of that queue. Completing and adding continuations may happen on any thread.
//
// `Then` chains a step that runs only on success: its argument is the value (nothing for `Task<void>`), it may
// return a value, nothing, or another task (whose outcome the chained task then takes), and an error of this task
// or one thrown by the step ends the chained task with that error. `ContinueWith` observes the outcome whatever it
// is; an error it throws is logged and goes no further.
//
// A continuation that holds a copy of its own task keeps the state alive until the task completes; hold a
// `std::weak_ptr` to long-lived owners (services, views), never `this`.

namespace Halvern::Tasks {

template <class T>
class Task;

namespace internal {

/// What a task of T stores as its value: `std::monostate` for `void`.
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

/// Log an error that a `ContinueWith` continuation threw (defined in Task.cpp, so this header needs no logger).
void LogContinuationError(const std::exception_ptr& error) noexcept;

template <class T>
struct IsTask : std::false_type {
};
template <class U>
struct IsTask<Task<U>> : std::true_type {
    using Value = U;
};

/// The shared state of one task: the outcome and the continuations waiting for it. Any thread.
template <class T>
class TaskState : public std::enable_shared_from_this<TaskState<T>> {
public:
    using Continuation = std::function<void(const Task<T>&)>;

    /// Complete with a value or (when `failure` is set) an error; return false, changing nothing, when the task
    /// had completed already.
    bool Complete(std::optional<Stored<T>> result, std::exception_ptr failure)
    {
        std::vector<Continuation> waiting;
        {
            std::lock_guard lock(mutex);
            if (completed) return false;
            if (failure) {
                error = std::move(failure);
            } else {
                value = std::move(result);
            }
            completed = true;
            waiting.swap(continuations);
        }
        for (Continuation& continuation : waiting)
            Run(std::move(continuation));
        return true;
    }

    /// Run `continuation` once the task has completed (see the header's rules on threads).
    void Add(Continuation continuation)
    {
        {
            std::lock_guard lock(mutex);
            if (!completed) {
                continuations.push_back(std::move(continuation));
                return;
            }
        }
        Run(std::move(continuation));
    }

    /// Return whether the task has completed.
    [[nodiscard]] bool IsCompleted() const
    {
        std::lock_guard lock(mutex);
        return completed;
    }
    /// Return the error, or null (also while not completed).
    [[nodiscard]] std::exception_ptr Error() const
    {
        std::lock_guard lock(mutex);
        return error;
    }
    /// Return the value; only after completion without an error (the value never changes then).
    [[nodiscard]] const Stored<T>& Value() const { return *value; }

private:
    void Run(Continuation continuation);

    mutable std::mutex mutex;
    bool completed = false;
    std::optional<Stored<T>> value;
    std::exception_ptr error;
    std::vector<Continuation> continuations;
};

}  // namespace internal

/// The eventual result of an operation: a value of T (nothing for `void`) or an error, set once by its
/// `TaskCompletionSource`. Copies share the result. A default task never completes. Any thread.
template <class T>
class Task {
public:
    using ValueType = T;  ///< The type of the value.

    /// Make a task that never completes (the placeholder of a member that is assigned later).
    Task() : state(std::make_shared<internal::TaskState<T>>()) {}

    /// Return a task completed with `value`.
    template <class V = T>
    requires(!std::is_void_v<V>) [[nodiscard]] static Task FromResult(internal::Stored<V> value)
    {
        Task task;
        task.state->Complete(std::move(value), nullptr);
        return task;
    }
    /// Return a completed task of `void`.
    template <class V = T>
    requires std::is_void_v<V>
    [[nodiscard]] static Task Completed()
    {
        Task task;
        task.state->Complete(std::monostate{}, nullptr);
        return task;
    }
    /// Return a task that ended with `error` (a null error is replaced by an `InvalidOperationError`).
    [[nodiscard]] static Task FromException(std::exception_ptr error)
    {
        Task task;
        task.state->Complete(std::nullopt, error ? std::move(error) : MissingError());
        return task;
    }

    /// Return whether the task has completed, with a value or with an error.
    [[nodiscard]] bool IsCompleted() const { return state->IsCompleted(); }
    /// Return whether the task has completed with an error.
    [[nodiscard]] bool IsFaulted() const { return state->Error() != nullptr; }
    /// Return the error the task ended with, or null (also while it runs).
    [[nodiscard]] std::exception_ptr Exception() const { return state->Error(); }

    /// Return the value. Rethrow the task's error; raise `InvalidOperationError` while the task runs.
    template <class V = T>
    requires(!std::is_void_v<V>) [[nodiscard]] const V& Result() const
    {
        Check();
        return state->Value();
    }
    /// Return when the task succeeded. Rethrow the task's error; raise `InvalidOperationError` while it runs.
    template <class V = T>
    requires std::is_void_v<V>
    void Result() const { Check(); }

    /// Run `continuation` with this task once it has completed, on the main thread. An error it throws is logged.
    void ContinueWith(std::function<void(const Task&)> continuation) const
    {
        if (!continuation) return;
        state->Add([continuation = std::move(continuation)](const Task& done) {
            try {
                continuation(done);
            } catch (...) {
                internal::LogContinuationError(std::current_exception());
            }
        });
    }

    /// Chain `step` after a success: return a task of what `step` returns (the outcome of a returned task). This
    /// task's error, or one thrown by `step`, ends the returned task with that error and skips `step`.
    template <class F>
    [[nodiscard]] auto Then(F step) const
    {
        using R = decltype(Invoke(step, std::declval<const Task&>()));
        if constexpr (internal::IsTask<R>::value) {
            using U = typename internal::IsTask<R>::Value;
            Task<U> next;
            state->Add([next, step = std::move(step)](const Task& done) mutable {
                if (std::exception_ptr error = done.Exception()) {
                    next.state->Complete(std::nullopt, error);
                    return;
                }
                try {
                    R inner = Invoke(step, done);
                    inner.state->Add([next](const R& finished) {
                        if (std::exception_ptr failure = finished.Exception()) {
                            next.state->Complete(std::nullopt, failure);
                        } else if constexpr (std::is_void_v<U>) {
                            next.state->Complete(std::monostate{}, nullptr);
                        } else {
                            next.state->Complete(finished.state->Value(), nullptr);
                        }
                    });
                } catch (...) {
                    next.state->Complete(std::nullopt, std::current_exception());
                }
            });
            return next;
        } else {
            Task<R> next;
            state->Add([next, step = std::move(step)](const Task& done) mutable {
                if (std::exception_ptr error = done.Exception()) {
                    next.state->Complete(std::nullopt, error);
                    return;
                }
                try {
                    if constexpr (std::is_void_v<R>) {
                        Invoke(step, done);
                        next.state->Complete(std::monostate{}, nullptr);
                    } else {
                        next.state->Complete(Invoke(step, done), nullptr);
                    }
                } catch (...) {
                    next.state->Complete(std::nullopt, std::current_exception());
                }
            });
            return next;
        }
    }

private:
    template <class>
    friend class Task;
    template <class>
    friend class TaskCompletionSource;
    friend class internal::TaskState<T>;

    explicit Task(std::shared_ptr<internal::TaskState<T>> shared) : state(std::move(shared)) {}

    // Call a `Then` step with the value, or with nothing for a task of void.
    template <class F>
    static decltype(auto) Invoke(F& step, const Task& done)
    {
        if constexpr (std::is_void_v<T>) {
            return step();
        } else {
            return step(done.state->Value());
        }
    }

    void Check() const
    {
        if (!state->IsCompleted()) throw InvalidOperationError("The task has not completed yet.");
        if (std::exception_ptr error = state->Error()) std::rethrow_exception(error);
    }

    static std::exception_ptr MissingError()
    {
        return std::make_exception_ptr(InvalidOperationError("The task ended with an unknown error."));
    }

    std::shared_ptr<internal::TaskState<T>> state;
};

template <class T>
void internal::TaskState<T>::Run(Continuation continuation)
{
    // The posted call holds the state until it runs, so a task nobody else keeps still reaches its continuation.
    Utility::ThreadUtility::ExecuteOnMainThread(
        [continuation = std::move(continuation), task = Task<T>(this->shared_from_this())] { continuation(task); });
}

/// Return a completed task of `void`.
[[nodiscard]] inline Task<void> CompletedTask()
{
    return Task<void>::Completed();
}

}  // namespace Halvern::Tasks
