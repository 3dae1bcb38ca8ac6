#pragma once

namespace Engine {

class Collider2D;

/// A behaviour that hears of 2D colliders passing through 2D triggers, as `ITriggerHandler` does in 3D: its
/// object's colliders, and on the object of a 2D body its child colliders. A pair needs a simulated 2D body on one
/// side. Callbacks run after each fixed step, also for disabled behaviours; `other` is valid during the call only.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;

    /// Called in the first step in which `other` overlaps.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    /// Called in every later step while it overlaps.
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    /// Called once it no longer overlaps, or once it stops (disabled, deactivated, destroyed).
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace Engine
