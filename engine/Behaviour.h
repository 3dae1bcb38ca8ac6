#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace Engine {

namespace internal {
class FrameScheduler;
class ObjectRegistry;
struct Hooks;
}  // namespace internal

/// Base of scripted components: the engine calls its hooks as the object is created, every frame, and when the
/// application pauses, changes focus or quits.
///
/// Hook order for one component: `Awake` once, when its object is first active (in a scene builder or template
/// builder, after the builder has finished, so fields set by the builder are visible); `OnEnable` whenever it
/// becomes active and enabled; `Start` once, before its first `Update`, in the frame after it was first enabled;
/// then `FixedUpdate` (per fixed step of 0.02 s), `Update` and `LateUpdate` each frame while active and enabled;
/// `OnDisable` when it stops being active and enabled; `OnDestroy` once, at the end of the frame it was destroyed
/// in, only if `Awake` ran. A hook that throws is logged with the component as context, and the frame goes on.
///
/// Per-frame order between behaviour types: a type may declare `static constexpr int kExecutionOrder = n;`
/// (lower first, default 0); within one order, earlier created first. The engine calls only the per-frame hooks a
/// type overrides, as the original engine calls only the messages a script defines.
class Behaviour : public Component {
public:
    /// Whether the behaviour is enabled. Assigning runs `OnEnable`/`OnDisable` when that changes its state.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Behaviour* owner) : owner(owner) {}
        EnabledFlag(const EnabledFlag&) = delete;
        EnabledFlag& operator=(bool value);
        EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
        operator bool() const { return value; }  // NOLINT: reads as a bool field

    private:
        friend class Behaviour;
        Behaviour* owner;
        bool value = true;
    };

    EnabledFlag enabled{this};  ///< Enabled flag; the behaviour runs while enabled and its object is active.

    /// Return whether the behaviour is enabled and its object is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const
    {
        assert(activeAndEnabled == (enabled && gameObject().activeInHierarchy()));
        return activeAndEnabled;
    }

    /// Start `routine` on this behaviour and run it up to its first suspension. Return its handle, or none when
    /// the object is inactive (logged) or the routine is none or already started.
    RoutineHandle StartRoutine(Routine routine);
    /// Stop a routine started on this behaviour; nothing for none or a routine that has ended.
    void StopRoutine(const RoutineHandle& routine);
    /// Stop every routine running on this behaviour.
    void StopAllRoutines();

    /// Run `fn` once after `delaySeconds` of game time (cancelled with this behaviour).
    void Invoke(std::function<void()> fn, double delaySeconds);
    /// Run `fn` after `firstSeconds`, then every `intervalSeconds` of game time (cancelled with this behaviour).
    void InvokeRepeating(std::function<void()> fn, double firstSeconds, double intervalSeconds);
    /// Cancel every pending `Invoke` and `InvokeRepeating` of this behaviour.
    void CancelInvoke();
    /// Return whether an `Invoke` or `InvokeRepeating` of this behaviour is pending.
    [[nodiscard]] bool IsInvoking() const;

protected:
    Behaviour() = default;

    /// Called once when the object is first active, before any `Start` of the same load.
    virtual void Awake() {}
    /// Called when the behaviour becomes active and enabled.
    virtual void OnEnable() {}
    /// Called once before the first `Update`.
    virtual void Start() {}
    /// Called per fixed step (0.02 s of game time), before `Update`.
    virtual void FixedUpdate() {}
    /// Called once per frame.
    virtual void Update() {}
    /// Called once per frame after every `Update` and the routines.
    virtual void LateUpdate() {}
    /// Called when the behaviour stops being active and enabled (also before `OnDestroy`).
    virtual void OnDisable() {}
    /// Called once when the behaviour is destroyed, if `Awake` ran.
    virtual void OnDestroy() {}
    /// Called when the application is paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// Called when the application gains (true) or loses (false) focus.
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    /// Called once when the application quits, before the objects are destroyed.
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class internal::FrameScheduler;
    friend class internal::ObjectRegistry;
    friend struct internal::Hooks;

    void SetEnabled(bool value);
    // Called on every change of `enabled`, of the object's active state in the hierarchy, and on attaching.
    void RefreshActiveAndEnabled();

    bool activeAndEnabled = false;  // kept current by RefreshActiveAndEnabled, also in the update list's entry
    int executionOrder = 0;
    std::uint8_t frameHooks = internal::kAllFrameHooks;  // the per-frame hooks the type overrides
    std::int64_t updateId = 0;                           // position among behaviours of the same execution order
    bool enabledActive = false;                          // OnEnable ran and OnDisable is owed
    bool started = false;
    bool startQueued = false;
    bool awakeQueued = false;
    bool inUpdateList = false;
    std::vector<std::weak_ptr<internal::RoutineState>> routines;
};

}  // namespace Engine
