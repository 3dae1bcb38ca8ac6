/*
 * Reads the run state shared with the worker thread; waiting callers sleep until `RunBody` sets
 * `finished` under the mutex and notifies.
 */
#include "framework/core/threading/ManagedThread.h"

#include <utility>

#include "framework/core/threading/internal/ThreadRunState.h"

namespace Halvern::Utility {

ManagedThread::ManagedThread(Key, std::shared_ptr<internal::ThreadRunState> state) : state(std::move(state)) {}

const std::string& ManagedThread::Name() const
{
    // Needs no lock: `Start` sets the name before the thread exists, and it is not written
    // afterwards.
    return state->name;
}

std::thread::id ManagedThread::Id() const
{
    std::lock_guard lock(state->mutex);
    return state->id;
}

bool ManagedThread::IsAlive() const
{
    std::lock_guard lock(state->mutex);
    return !state->finished;
}

std::optional<std::string> ManagedThread::Result() const
{
    std::lock_guard lock(state->mutex);
    return state->result;
}

void ManagedThread::Wait() const
{
    std::unique_lock lock(state->mutex);
    if (state->id == std::this_thread::get_id()) return;  // waiting for ourselves would never end
    // The predicate covers a run that finished before this wait began, whose notification has
    // already passed, and spurious wake-ups.
    state->ended.wait(lock, [this] { return state->finished; });
}

bool ManagedThread::WaitFor(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(state->mutex);
    // Called from the run's own method or callback, this gives false at once, whatever the
    // timeout.
    if (state->id == std::this_thread::get_id()) return state->finished;
    return state->ended.wait_for(lock, timeout, [this] { return state->finished; });
}

}  // namespace Halvern::Utility
