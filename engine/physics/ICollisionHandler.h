#pragma once

#include "engine/physics/Collision.h"

namespace Engine {

/// A behaviour that hears of the collisions of its object's colliders (or, for the object of a rigid body, of the
/// colliders that body carries on child objects). Implement it beside `Behaviour` and override what you need.
///
/// Callbacks run after each fixed step, in a stable order, also for disabled behaviours, and only while one side
/// has a non-kinematic rigid body. Destroying or deactivating objects inside a callback is safe.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;

    /// Called in the first step in which the two colliders touch.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    /// Called in every later step while they touch and one of their bodies is awake.
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    /// Called once they no longer touch, or once the other collider stops (disabled, deactivated, destroyed).
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

}  // namespace Engine
