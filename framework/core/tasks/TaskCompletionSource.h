#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "framework/core/tasks/Task.h"

namespace Halvern::Tasks {

/// The completing side of a `Task<T>`: hands out the task and sets its outcome once. Copies complete the same
/// task; a source that is dropped without completing leaves its task running for ever. Any thread.
template <class T>
class TaskCompletionSource {
public:
    /// Make a source with a task that runs until this source completes it.
    TaskCompletionSource() : state(std::make_shared<internal::TaskState<T>>()) {}

    /// Return the task this source completes.
    [[nodiscard]] Task<T> GetTask() const { return Task<T>(state); }

    /// Complete the task with `value`; return false, changing nothing, when it had completed already.
    template <class V = T>
    requires(!std::is_void_v<V>) bool TrySetResult(internal::Stored<V> value)
    {
        return state->Complete(std::move(value), nullptr);
    }
    /// Complete the task of `void`; return false when it had completed already.
    template <class V = T>
    requires std::is_void_v<V>
    bool TrySetResult() { return state->Complete(std::monostate{}, nullptr); }
    /// Complete the task with `error` (a null error is replaced by an `InvalidOperationError`); return false when
    /// it had completed already.
    bool TrySetException(std::exception_ptr error)
    {
        if (!error) error = std::make_exception_ptr(InvalidOperationError("The task ended with an unknown error."));
        return state->Complete(std::nullopt, std::move(error));
    }

    /// `TrySetResult`; raise `InvalidOperationError` when the task had completed already.
    template <class V = T>
    requires(!std::is_void_v<V>) void SetResult(internal::Stored<V> value)
    {
        if (!TrySetResult(std::move(value))) throw InvalidOperationError(kAlreadyCompleted);
    }
    /// `TrySetResult` of `void`; raise `InvalidOperationError` when the task had completed already.
    template <class V = T>
    requires std::is_void_v<V>
    void SetResult()
    {
        if (!TrySetResult()) throw InvalidOperationError(kAlreadyCompleted);
    }
    /// `TrySetException`; raise `InvalidOperationError` when the task had completed already.
    void SetException(std::exception_ptr error)
    {
        if (!TrySetException(std::move(error))) throw InvalidOperationError(kAlreadyCompleted);
    }

private:
    static constexpr const char* kAlreadyCompleted = "The task has already completed.";

    std::shared_ptr<internal::TaskState<T>> state;
};

}  // namespace Halvern::Tasks
