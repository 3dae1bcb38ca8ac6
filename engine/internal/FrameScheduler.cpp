/*
 * Runs deferred work when its caller steps it: waiting routines, delayed calls, phase systems,
 * posted functions and load hooks. StartRoutine runs a routine to its first suspension; the step
 * functions then test its wait against the frame clock and resume it, and Finish destroys the
 * coroutine and wakes whatever waited for it. The code being run may call back into the scheduler,
 * so loops fix their bounds or work on a snapshot, and spent entries are swept after the loop. The
 * posted queue has its own mutex, since other threads may add to it.
 */
#include "engine/internal/FrameScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/internal/FrameClock.h"
#include "engine/internal/Hooks.h"

namespace Engine::internal {

// The constructing thread becomes the one IsMainThread compares against.
FrameScheduler::FrameScheduler(const FrameClock& clock) : clock(clock), mainThread(std::this_thread::get_id()) {}

void FrameScheduler::Clear()
{
    // Systems and load hooks stay registered; just routines, delayed calls and posts are dropped.
    routines.clear();
    invokes.clear();
    std::lock_guard lock(postMutex);
    posted.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Routines

void FrameScheduler::StartRoutine(Behaviour& owner, const std::shared_ptr<RoutineState>& state)
{
    state->owner = &owner;
    state->ownerLife = owner.Life();
    state->status = RoutineStatus::Running;
    // The owner's list is for StopRoutinesOf, the scheduler's own list for stepping. A routine
    // that ends during the Resume below stays in the latter until the next step sweeps it.
    owner.routines.push_back(state);
    routines.push_back(state);
    Resume(state);
}

void FrameScheduler::Suspend(RoutineState& state, Wait wait) const
{
    state.wait = std::move(wait);
    // WaitIsOver reads these: a wait never ends in the step it began in.
    state.waitFrame = clock.FrameCount();
    // An end-of-frame wait begun in the update of frame 7 ends in that frame's end-of-frame step;
    // one begun during that step sets this flag and lasts until frame 8.
    state.waitInEndOfFrame = clock.InFrame() && clock.Phase() == FramePhase::EndOfFrame;
    state.waitFixedStep = clock.FixedStepCount();
}

void FrameScheduler::Resume(const std::shared_ptr<RoutineState>& state)
{
    // Resuming a coroutine that is not suspended is undefined, so a call that reaches a routine
    // from inside its own execution is ignored.
    if (state->status != RoutineStatus::Running || state->executing) return;
    state->wait = Wait();
    state->executing = true;
    state->coroutine.resume();
    state->executing = false;
    if (state->error) {
        std::exception_ptr error = state->error;
        state->error = nullptr;
        // The body may have destroyed its owner before throwing; the error is then logged without
        // context instead of through a dangling pointer.
        auto owner = state->ownerLife.lock();
        const Object* context = owner && owner->alive ? state->owner : nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            Debug::LogException(thrown, context);
        } catch (...) {
            Debug::LogError("Unknown exception in a routine", context);
        }
        Finish(state, RoutineStatus::Stopped);
        return;
    }
    // StopRoutine was called while the body ran. Now that it is suspended or done, its frame can
    // be destroyed.
    if (state->stopRequested) {
        Finish(state, RoutineStatus::Stopped);
        return;
    }
    if (state->coroutine.done()) Finish(state, RoutineStatus::Finished);
}

void FrameScheduler::StopRoutine(const std::shared_ptr<RoutineState>& state)
{
    if (state->status == RoutineStatus::Created) {
        state->status = RoutineStatus::Stopped;
        return;
    }
    if (state->status != RoutineStatus::Running) return;
    // A coroutine frame must not be destroyed while it executes, so the request is left for Resume
    // to carry out.
    if (state->executing) {
        state->stopRequested = true;  // finished once it suspends
        return;
    }
    Finish(state, RoutineStatus::Stopped);
}

// Ends a running routine in a fixed order: mark it, stop its nested routine, destroy its frame,
// then resume its waiters at once instead of at their next step.
void FrameScheduler::Finish(const std::shared_ptr<RoutineState>& state, RoutineStatus status)
{
    if (state->status != RoutineStatus::Running) return;
    // The status changes first so that a nested call for the same routine returns above. It also
    // keeps the child stopped below from waking this routine, since wake resumes running waiters
    // alone.
    state->status = status;
    if (state->nestedChild) {
        auto child = std::move(state->nestedChild);
        StopRoutine(child);  // a nested routine ends with the routine that runs it
    }
    if (state->coroutine) {
        // This runs the destructors of the coroutine's locals, which may call back into the
        // scheduler.
        state->coroutine.destroy();
        state->coroutine = nullptr;
    }
    state->wait = Wait();

    auto wake = [this, &state](const std::shared_ptr<RoutineState>& waiter) {
        // A waiter may have been stopped or moved on to another wait, so its current wait must
        // still name this routine.
        if (waiter && waiter->status == RoutineStatus::Running && waiter->wait.kind == WaitKind::Routine &&
            waiter->wait.target == state) {
            if (waiter->nestedChild == state) waiter->nestedChild.reset();
            Resume(waiter);
        }
    };
    wake(state->nestedParent.lock());
    // Moved out so that a waiter resumed here can change the member list without disturbing the
    // loop.
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters)
        wake(weak.lock());
}

void FrameScheduler::StopRoutinesOf(Behaviour& behaviour)
{
    // Taking the list first means that a routine started on this behaviour while the others are
    // being stopped is neither visited nor stopped here.
    auto owned = std::move(behaviour.routines);
    behaviour.routines.clear();
    for (auto& weak : owned) {
        if (auto state = weak.lock()) StopRoutine(state);
    }
}

bool FrameScheduler::WaitIsOver(const RoutineState& state, bool endOfFrame) const
{
    const Wait& wait = state.wait;
    if (wait.kind == WaitKind::EndOfFrame) {
        return endOfFrame && (clock.FrameCount() > state.waitFrame || !state.waitInEndOfFrame);
    }
    // Other waits need a later frame, so a wait of zero seconds begun in frame 7 ends in frame 8
    // at the earliest.
    if (endOfFrame || clock.FrameCount() <= state.waitFrame) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            // Game time stands still while the time scale is 0, and so does this wait; the
            // real-time one below goes on.
            return clock.GameTime() >= wait.until;
        case WaitKind::RealSeconds:
            return clock.RealTimeNow() >= wait.until;
        case WaitKind::Condition:
            return !wait.keepWaiting();
        // Finish wakes the routines waiting for another routine, so polling has nothing to do for
        // them.
        case WaitKind::Routine:
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:  // StepFixedRoutines resumes these
            return false;
    }
    return false;
}

// Shared by the frame and fixed steps, which differ just in the test they pass as over. An
// exception from that test ends one routine and the pass continues.
template <class Over>
void FrameScheduler::StepRoutinesWhere(Over over)
{
    // Routines started during the pass lie beyond this count; they have already run to their first
    // suspension. The second bound covers a list that shrinks meanwhile, as Clear makes it do.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count && i < routines.size(); ++i) {
        // A copy, because resuming may append to the list and move its elements.
        std::shared_ptr<RoutineState> state = routines[i];
        if (state->status != RoutineStatus::Running || state->executing) continue;
        auto owner = state->ownerLife.lock();
        if (!owner || !owner->alive) {
            StopRoutine(state);
            continue;
        }
        bool due = false;
        try {
            due = over(*state);
        } catch (const std::exception& error) {  // a wait condition that throws ends its routine
            Debug::LogException(error, state->owner);
            Finish(state, RoutineStatus::Stopped);
            continue;
        }
        if (due) Resume(state);
    }
    std::erase_if(routines, [](const auto& state) { return state->status != RoutineStatus::Running; });
}

void FrameScheduler::StepRoutines(bool endOfFrame)
{
    StepRoutinesWhere([this, endOfFrame](const RoutineState& state) { return WaitIsOver(state, endOfFrame); });
}

void FrameScheduler::StepFixedRoutines()
{
    StepRoutinesWhere([this](const RoutineState& state) {
        // A wait begun when 5 steps had been counted ends in step 6; one begun inside step 6 ends
        // in step 7.
        return state.wait.kind == WaitKind::FixedStep && clock.FixedStepCount() > state.waitFixedStep;
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Invokes

void FrameScheduler::Invoke(const Behaviour& owner, std::function<void()> fn, double firstSeconds,
                            double intervalSeconds, bool repeating)
{
    invokes.push_back(
        {owner.Life(), &owner, std::move(fn), clock.GameTime() + firstSeconds, intervalSeconds, repeating});
}

void FrameScheduler::CancelInvokes(const Behaviour& owner)
{
    // Only the function is dropped: StepInvokes sweeps spent entries after its loop, so a cancel from inside a
    // call leaves the list it walks intact.
    for (auto& item : invokes) {
        // A new behaviour may occupy the address of a dead one, so the pointer counts only while
        // the recorded life still exists.
        if (item.ownerPointer == &owner && !item.owner.expired()) item.fn = nullptr;
    }
}

bool FrameScheduler::IsInvoking(const Behaviour& owner) const
{
    return std::any_of(invokes.begin(), invokes.end(), [&owner](const InvokeItem& item) {
        auto life = item.owner.lock();
        return item.ownerPointer == &owner && item.fn && life && life->alive;
    });
}

void FrameScheduler::StepInvokes()
{
    // Calls may ask for more calls (they wait for the next step) or cancel any, itself included.
    const std::size_t count = invokes.size();
    // Elements are reached by index each time because a call may append and reallocate the list.
    for (std::size_t i = 0; i < count && i < invokes.size(); ++i) {
        auto owner = invokes[i].owner.lock();
        if (!owner || !owner->alive || !invokes[i].fn || invokes[i].due > clock.GameTime()) continue;
        // Run from a copy: the call may cancel itself, which empties the stored function, or move
        // the list.
        std::function<void()> fn = invokes[i].fn;
        if (invokes[i].repeating) {
            // Counted from the previous due time, so lateness does not add up: due at 1.0 with
            // interval 0.5 and called at 1.2, it is next due at 1.5. At most one call is made per
            // step, so a long frame is caught up over later ones. A negative interval counts as 0
            // and calls in each step.
            invokes[i].due += std::max(invokes[i].interval, 0.0);
        } else {
            invokes[i].fn = nullptr;  // spent
        }
        Hooks::Guard(invokes[i].ownerPointer, fn);
    }
    std::erase_if(invokes, [](const InvokeItem& item) {
        auto owner = item.owner.lock();
        return !item.fn || !owner || !owner->alive;
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Systems and posts

SystemId FrameScheduler::AddSystem(FramePhase phase, std::function<void()> step, int order)
{
    SystemEntry entry{nextSystemId++, phase, order, std::move(step)};
    // The upper bound puts a system after those of equal phase and order, so ties run in the order
    // they were added.
    auto at = std::upper_bound(systems.begin(), systems.end(), entry, [](const SystemEntry& a, const SystemEntry& b) {
        return std::pair(a.phase, a.order) < std::pair(b.phase, b.order);
    });
    SystemId id = entry.id;
    systems.insert(at, std::move(entry));
    return id;
}

void FrameScheduler::RemoveSystem(SystemId id)
{
    std::erase_if(systems, [id](const SystemEntry& entry) { return entry.id == id; });
}

void FrameScheduler::RunSystems(FramePhase phase)
{
    // Ids are collected first because a running system may add or remove systems, which shifts the
    // list; each is looked up again just before its call.
    std::vector<SystemId> ids;
    for (const SystemEntry& entry : systems) {
        if (entry.phase == phase) ids.push_back(entry.id);
    }
    for (SystemId id : ids) {
        auto found = std::find_if(systems.begin(), systems.end(), [id](const SystemEntry& e) { return e.id == id; });
        if (found == systems.end()) continue;
        std::function<void()> step = found->step;  // the system may remove itself while it runs
        Hooks::Guard(nullptr, step);
    }
}

void FrameScheduler::Post(std::function<void()> fn)
{
    std::lock_guard lock(postMutex);
    posted.push_back(std::move(fn));
}

void FrameScheduler::RunPosted()
{
    // The calls run after the lock is released, so one that posts again does not deadlock; its
    // post waits for the next RunPosted.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex);
        batch.swap(posted);
    }
    for (auto& fn : batch)
        Hooks::Guard(nullptr, fn);
}

// ---------------------------------------------------------------------------------------------------------------
// Load hooks

bool& FrameScheduler::LoadHooksDone(LoadHook when)
{
    return when == LoadHook::BeforeFirstScene ? beforeFirstSceneDone : afterFirstSceneDone;
}

void FrameScheduler::AddLoadHook(LoadHook when, std::function<void()> fn, int order)
{
    // With its moment past, the hook runs inside this call and its order has no effect.
    if (LoadHooksDone(when)) {
        Hooks::Guard(nullptr, fn);
        return;
    }
    PendingHook hook{when, order, std::move(fn)};
    auto at =
        std::upper_bound(loadHooks.begin(), loadHooks.end(), hook, [](const PendingHook& a, const PendingHook& b) {
            return std::pair(a.when, a.order) < std::pair(b.when, b.order);
        });
    loadHooks.insert(at, std::move(hook));
}

void FrameScheduler::RunLoadHooks(LoadHook when)
{
    bool& done = LoadHooksDone(when);
    if (done) return;
    done = true;  // a hook added by one of these runs at once
    // Moved out before running, since a hook may register one for the other moment and so change
    // loadHooks.
    std::vector<PendingHook> due;
    std::erase_if(loadHooks, [&](PendingHook& hook) {
        if (hook.when != when) return false;
        due.push_back(std::move(hook));
        return true;
    });
    for (auto& hook : due)
        Hooks::Guard(nullptr, hook.fn);
}

}  // namespace Engine::internal
