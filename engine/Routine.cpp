/*
 * Turns what a routine awaits into a wait record plus a flag telling whether it is already over,
 * and reports or ends a routine through its shared state. Each await_transform tests its condition
 * at once; if it does not hold, or a stop is pending, WaitAwaiter passes the record to Suspend,
 * which gives it to the scheduler. Awaiting another routine goes through AwaitRoutine, which may
 * start it on the spot.
 */
#include "engine/Routine.h"

#include "engine/AsyncOperation.h"
#include "engine/CustomWait.h"
#include "engine/internal/RoutineState.h"
#include "engine/internal/Runtime.h"

namespace Engine {

namespace internal {

std::shared_ptr<RoutineState> CreateRoutineState(std::coroutine_handle<> coroutine)
{
    return std::make_shared<RoutineState>(coroutine);
}

void Suspend(RoutineState& state, Wait wait)
{
    internal::Runtime::Get().Scheduler().Suspend(state, std::move(wait));
}

bool MustSuspend(const RoutineState& state)
{
    // Makes await_ready false even for a finished wait, so a routine with a stop pending suspends
    // at its next await instead of running on.
    return state.stopRequested;
}

bool AwaitRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& other)
{
    // True means there is nothing to wait for. A routine awaiting itself would never be resumed,
    // so that case counts as ended.
    if (!other || other.get() == &state) return true;
    if (other->status == RoutineStatus::Created) {
        // Not started: run it nested, on our owner; it ends with us.
        auto owner = state.ownerLife.lock();
        // Without a living owner the other routine is not started: it stays Created and the
        // awaiting one carries on.
        if (!owner || !owner->alive || state.owner == nullptr) return true;
        // Both links are set before the start because StartRoutine runs the nested routine at
        // once, up to its first suspension.
        other->nestedParent = state.weak_from_this();
        state.nestedChild = other;
        internal::Runtime::Get().Scheduler().StartRoutine(*state.owner, other);
        // It ended during that first run, so the link is dropped and the awaiting routine need not
        // suspend.
        if (other->status != RoutineStatus::Running) {
            state.nestedChild.reset();
            return true;
        }
        return false;
    }
    if (other->status != RoutineStatus::Running) return true;
    // The entry is weak, so the list does not keep an awaiting routine alive if it goes away
    // first.
    other->waiters.push_back(state.weak_from_this());
    return false;
}

void SetError(RoutineState& state, std::exception_ptr error)
{
    // Storing the exception lets unhandled_exception return normally, so the coroutine goes on to
    // its final suspension instead of throwing into whoever resumed it.
    state.error = std::move(error);
}

double GameTimeNow()
{
    auto* runtime = internal::Runtime::Current();
    // Timed waits add their length to this when awaited: at game time 12.5, a wait of 2 seconds
    // records 14.5 as the time to reach.
    return runtime != nullptr ? runtime->Clock().GameTime() : 0.0;
}

double RealTimeNow()
{
    auto* runtime = internal::Runtime::Current();
    return runtime != nullptr ? runtime->Clock().RealTimeNow() : 0.0;
}

}  // namespace internal

internal::WaitAwaiter Routine::promise_type::await_transform(const WaitUntil& wait)
{
    bool ready = wait.condition ? wait.condition() : true;
    auto condition = wait.condition;
    // The record asks whether to keep waiting, so the condition is negated. An empty function
    // never waits: ready is true above and this yields false.
    return {state, internal::Wait(internal::WaitKind::Condition, 0, [condition] { return condition && !condition(); }),
            ready};
}

internal::WaitAwaiter Routine::promise_type::await_transform(const WaitWhile& wait)
{
    bool ready = wait.condition ? !wait.condition() : true;
    auto condition = wait.condition;
    return {state, internal::Wait(internal::WaitKind::Condition, 0, [condition] { return condition && condition(); }),
            ready};
}

internal::WaitAwaiter Routine::promise_type::await_transform(CustomWait& wait)
{
    CustomWait* target = &wait;  // lives in the awaiting routine's frame, which outlives the wait
    bool ready = !target->KeepWaiting();
    return {state, internal::Wait(internal::WaitKind::Condition, 0, [target] { return target->KeepWaiting(); }), ready};
}

internal::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<CustomWait>& wait)
{
    if (!wait) return {state, internal::Wait(), true};
    bool ready = !wait->KeepWaiting();
    // Capturing the shared pointer keeps the wait object alive while the routine is suspended.
    return {state, internal::Wait(internal::WaitKind::Condition, 0, [wait] { return wait->KeepWaiting(); }), ready};
}

internal::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation)
{
    if (!operation) return {state, internal::Wait(), true};
    bool ready = operation->isDone();
    return {state, internal::Wait(internal::WaitKind::Condition, 0, [operation] { return !operation->isDone(); }),
            ready};
}

internal::WaitAwaiter Routine::promise_type::await_transform(const Routine& other)
{
    // Runs before the awaiter exists, so an unstarted routine may already have run to its end
    // here; then ended is true and the awaiting one continues without suspending.
    bool ended = internal::AwaitRoutine(*state, other.state);
    internal::Wait wait;
    wait.kind = internal::WaitKind::Routine;
    wait.target = other.state;
    return {state, std::move(wait), ended};
}

bool Routine::IsRunning() const
{
    return state && state->status == internal::RoutineStatus::Running;
}

bool Routine::IsDone() const
{
    // A routine not yet started is neither running nor done, and an empty handle answers false to
    // both.
    return state &&
           (state->status == internal::RoutineStatus::Finished || state->status == internal::RoutineStatus::Stopped);
}

bool Routine::HasCompleted() const
{
    return state && state->status == internal::RoutineStatus::Finished;
}

bool Routine::WasStarted() const
{
    return state && state->status != internal::RoutineStatus::Created;
}

void Routine::Stop()
{
    if (!state) return;
    if (auto* runtime = internal::Runtime::Current()) {
        runtime->Scheduler().StopRoutine(state);
    } else if (state->status == internal::RoutineStatus::Created) {
        // With no runtime there is no scheduler to ask. Marking an unstarted routine Stopped makes
        // IsDone true and lets a later await of it return at once instead of starting it.
        state->status = internal::RoutineStatus::Stopped;
    }
}

}  // namespace Engine
