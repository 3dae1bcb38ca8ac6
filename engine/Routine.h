#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class AsyncOperation;
class CustomWait;
class Routine;

/// Resume in the next frame's routine step.
struct NextFrame {};
/// Resume at the end of this frame, after rendering (or of the next one when already past it).
struct EndOfFrame {};
/// Resume once `seconds` of game time have passed (scaled: never while the time scale is 0).
struct WaitForSeconds {
    double seconds;
};
/// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
};
/// Resume right after the next fixed step's `FixedUpdate` calls, inside that step (so `Time::deltaTime` reads the
/// fixed step), once per step when awaited in a loop. No step runs while game time stands still, so neither does
/// the routine.
struct WaitForFixedUpdate {};
/// Resume once `condition` holds; checked at once and then every frame.
struct WaitUntil {
    std::function<bool()> condition;
};
/// Resume once `condition` no longer holds; checked at once and then every frame.
struct WaitWhile {
    std::function<bool()> condition;
};

namespace internal {

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, GameSeconds, RealSeconds, Condition, Routine };

/// What a suspended routine waits for.
struct Wait {
    Wait() = default;
    explicit Wait(WaitKind kind, double until = 0, std::function<bool()> keepWaiting = {})
        : kind(kind), until(until), keepWaiting(std::move(keepWaiting))
    {
    }

    WaitKind kind = WaitKind::None;
    double until = 0;                             // GameSeconds, RealSeconds: the time to reach
    std::function<bool()> keepWaiting;            // Condition
    std::shared_ptr<struct RoutineState> target;  // Routine: the routine whose end we wait for
};

struct RoutineState;

std::shared_ptr<RoutineState> CreateRoutineState(std::coroutine_handle<> coroutine);
/// Record the wait of a routine that is about to suspend.
void Suspend(RoutineState& state, Wait wait);
/// Return whether the routine must suspend even though its wait is already over (a stop is pending).
bool MustSuspend(const RoutineState& state);
/// Await another routine from `state`: start it nested when it has not started. Return whether it has ended.
bool AwaitRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& other);
void SetError(RoutineState& state, std::exception_ptr error);
double GameTimeNow();
double RealTimeNow();

/// Awaiter shared by every wait: ready at once or suspended with a recorded wait.
struct WaitAwaiter {
    RoutineState* state;
    Wait wait;
    bool ready;

    bool await_ready() const { return ready && !MustSuspend(*state); }
    void await_suspend(std::coroutine_handle<>) { Suspend(*state, std::move(wait)); }
    void await_resume() const {}
};

}  // namespace internal

/// A routine: a C++ coroutine that the engine advances across frames, owned by the behaviour that starts it.
///
/// Write one as a function returning `Routine` that uses `co_await` on `NextFrame`, `EndOfFrame`,
/// `WaitForFixedUpdate`, `WaitForSeconds`, `WaitForSecondsRealtime`, `WaitUntil`, `WaitWhile`, a `CustomWait`, an
/// `std::shared_ptr<AsyncOperation>` or another `Routine`. Nothing runs until `Behaviour::StartRoutine`; it then runs
/// at once up to its first suspension. Awaiting a routine that has not been started runs it nested (it stops with
/// the awaiting routine); awaiting a started one waits for its end. A routine stops when it returns, throws (the
/// error is logged), is stopped, or its owner is destroyed or deactivated.
///
/// The object is a shared handle: copies name the same routine, compare equal, and `Stop` on any copy stops it.
/// Parameters of a routine function are copies or handles, never references: they outlive the call.
class Routine {
public:
    struct promise_type {
        internal::RoutineState* state = nullptr;  // owns this frame, so a plain pointer

        Routine get_return_object()
        {
            Routine routine;
            routine.state = internal::CreateRoutineState(std::coroutine_handle<promise_type>::from_promise(*this));
            state = routine.state.get();
            return routine;
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { internal::SetError(*state, std::current_exception()); }

        internal::WaitAwaiter await_transform(NextFrame)
        {
            return {state, internal::Wait(internal::WaitKind::NextFrame), false};
        }
        internal::WaitAwaiter await_transform(EndOfFrame)
        {
            return {state, internal::Wait(internal::WaitKind::EndOfFrame), false};
        }
        internal::WaitAwaiter await_transform(WaitForFixedUpdate)
        {
            return {state, internal::Wait(internal::WaitKind::FixedStep), false};
        }
        internal::WaitAwaiter await_transform(const WaitForSeconds& wait)
        {
            return {state, internal::Wait(internal::WaitKind::GameSeconds, internal::GameTimeNow() + wait.seconds),
                    false};
        }
        internal::WaitAwaiter await_transform(const WaitForSecondsRealtime& wait)
        {
            return {state, internal::Wait(internal::WaitKind::RealSeconds, internal::RealTimeNow() + wait.seconds),
                    false};
        }
        internal::WaitAwaiter await_transform(const WaitUntil& wait);
        internal::WaitAwaiter await_transform(const WaitWhile& wait);
        internal::WaitAwaiter await_transform(CustomWait& wait);
        internal::WaitAwaiter await_transform(const std::shared_ptr<CustomWait>& wait);
        internal::WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
        internal::WaitAwaiter await_transform(const Routine& other);
    };

    /// A handle to no routine.
    Routine() = default;

    /// Return whether this names a routine.
    [[nodiscard]] bool IsValid() const { return state != nullptr; }
    explicit operator bool() const { return IsValid(); }
    /// Return whether the routine has been started and has not ended.
    [[nodiscard]] bool IsRunning() const;
    /// Return whether the routine has ended (returned, thrown or stopped).
    [[nodiscard]] bool IsDone() const;
    /// Return whether the routine has been started.
    [[nodiscard]] bool WasStarted() const;
    /// Return whether the routine ran to its end (not stopped, not ended by an error).
    [[nodiscard]] bool HasCompleted() const;
    /// Stop the routine (its frame is released; code after its current suspension never runs).
    void Stop();
    /// Return an identity usable as a map key; null for none.
    [[nodiscard]] const void* Id() const { return state.get(); }

    [[nodiscard]] bool operator==(const Routine& other) const { return state == other.state; }

private:
    friend class Behaviour;
    friend struct promise_type;
    friend struct RoutineAccess;
    std::shared_ptr<internal::RoutineState> state;
};

/// The handle `Behaviour::StartRoutine` returns: the same shared routine.
using RoutineHandle = Routine;

}  // namespace Engine

template <>
struct std::hash<Engine::Routine> {
    std::size_t operator()(const Engine::Routine& routine) const noexcept
    {
        return std::hash<const void*>()(routine.Id());
    }
};
