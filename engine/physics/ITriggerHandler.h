#pragma once

namespace Engine {

class Collider;

/// A behaviour that hears of colliders passing through triggers: its object's trigger colliders, the colliders it
/// carries through a trigger, and, on the object of a rigid body, the same for the body's child colliders.
/// Implement it beside `Behaviour` and override what you need.
///
/// A pair needs a rigid body (kinematic is fine) on one side. Callbacks run after each fixed step, in a stable
/// order, also for disabled behaviours. `other` is valid during the call only.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;

    /// Called in the first step in which `other` overlaps.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// Called in every later step while it overlaps.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    /// Called once it no longer overlaps, or once it stops (disabled, deactivated, destroyed).
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace Engine
