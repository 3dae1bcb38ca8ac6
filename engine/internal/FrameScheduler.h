#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/Object.h"
#include "engine/internal/RoutineState.h"

namespace Engine {
class Behaviour;
}

namespace Engine::internal {

class FrameClock;

/// The work the frame runs at set points on others' behalf: routines and their waits, delayed calls (`Invoke`),
/// engine systems attached to a phase, calls posted from other threads, and the first-scene load hooks.
/// Main thread only, except `Post`.
class FrameScheduler {
public:
    explicit FrameScheduler(const FrameClock& clock);
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    /// Start `state` on `owner` and run it up to its first suspension.
    void StartRoutine(Behaviour& owner, const std::shared_ptr<RoutineState>& state);
    /// Stop a routine: at once, or when it next suspends if it is running now; nothing once it has ended.
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    /// Stop every routine started on `behaviour`.
    void StopRoutinesOf(Behaviour& behaviour);
    /// Make `state` wait for `wait`, from this frame and phase on.
    void Suspend(RoutineState& state, Wait wait) const;
    /// Resume the routines whose waits are over: the step after the routines' phase, or the end-of-frame one.
    void StepRoutines(bool endOfFrame);
    /// Resume the routines waiting for a fixed step that began after their wait did: inside the step, after its
    /// `FixedUpdate` calls.
    void StepFixedRoutines();

    /// Call `fn` on `owner`'s behalf after `firstSeconds` of game time, then every `intervalSeconds` if repeating.
    void Invoke(const Behaviour& owner, std::function<void()> fn, double firstSeconds, double intervalSeconds,
                bool repeating);
    /// Cancel every pending call of `owner`; safe inside one of its calls.
    void CancelInvokes(const Behaviour& owner);
    /// Return whether `owner` has a pending call.
    [[nodiscard]] bool IsInvoking(const Behaviour& owner) const;
    /// Make the calls that are due, in the order they were asked for.
    void StepInvokes();

    /// Attach `step` to `phase`, after the systems of a lower `order`; return its id.
    SystemId AddSystem(FramePhase phase, std::function<void()> step, int order);
    /// Detach a system; nothing for an unknown id.
    void RemoveSystem(SystemId id);
    /// Run the systems of `phase`, each guarded. One removed meanwhile is skipped; one added meanwhile waits for the
    /// next time.
    void RunSystems(FramePhase phase);

    /// Queue `fn` for the next frame's input step. Any thread.
    void Post(std::function<void()> fn);
    /// Run the calls posted before this point, guarded.
    void RunPosted();
    /// Return whether the caller runs on the thread that started the engine.
    [[nodiscard]] bool IsMainThread() const { return mainThread == std::this_thread::get_id(); }

    /// Register `fn` for `when`, after the hooks of a lower `order`; a hook whose moment has passed runs now.
    void AddLoadHook(LoadHook when, std::function<void()> fn, int order);
    /// Run the hooks of `when` the first time it is asked for; later calls do nothing.
    void RunLoadHooks(LoadHook when);

    /// Drop every routine, pending call and posted call: the engine is shutting down.
    void Clear();

private:
    struct InvokeItem {
        std::weak_ptr<ObjectLife> owner;
        const Behaviour* ownerPointer;
        std::function<void()> fn;  // empty once spent or cancelled
        double due;                // game seconds
        double interval;
        bool repeating;
    };
    struct SystemEntry {
        SystemId id;
        FramePhase phase;
        int order;
        std::function<void()> step;
    };
    struct PendingHook {
        LoadHook when;
        int order;
        std::function<void()> fn;
    };

    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state, RoutineStatus status);
    [[nodiscard]] bool WaitIsOver(const RoutineState& state, bool endOfFrame) const;
    // Resume, in list order, the running routines of live owners for which `over` holds; stop those whose owner
    // died, and sweep the ended ones.
    template <class Over>
    void StepRoutinesWhere(Over over);
    [[nodiscard]] bool& LoadHooksDone(LoadHook when);

    const FrameClock& clock;
    std::thread::id mainThread;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<InvokeItem> invokes;
    std::vector<SystemEntry> systems;
    SystemId nextSystemId = 1;
    std::mutex postMutex;
    std::vector<std::function<void()>> posted;  // guarded by postMutex
    std::vector<PendingHook> loadHooks;
    bool beforeFirstSceneDone = false;
    bool afterFirstSceneDone = false;
};

}  // namespace Engine::internal
