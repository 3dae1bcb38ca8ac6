#pragma once

namespace Engine {

/// A behaviour that hears of the mouse (or first finger) over its object's colliders, 3D or 2D, seen through the
/// main camera: the object of the collider's rigid body when it has one, else the collider's own object.
/// Implement it beside `Behaviour` and override what you need.
///
/// Runs in the input step of each frame, after the UI: a press that a UI object took reaches no collider, and
/// while the pointer is over UI nothing counts as under it. Only button 0 counts. Disabled behaviours get nothing.
class IMouseHandler {
public:
    virtual ~IMouseHandler() = default;

    /// Called when the pointer comes over the object.
    virtual void OnMouseEnter() {}
    /// Called every frame while the pointer is over the object.
    virtual void OnMouseOver() {}
    /// Called when the pointer leaves the object.
    virtual void OnMouseExit() {}
    /// Called when the button goes down over the object.
    virtual void OnMouseDown() {}
    /// Called every frame while the button, pressed over the object, is held (wherever the pointer is).
    virtual void OnMouseDrag() {}
    /// Called when the button pressed over the object is released, wherever the pointer is.
    virtual void OnMouseUp() {}
    /// Called after `OnMouseUp` when the release happens over the object the press began on.
    virtual void OnMouseUpAsButton() {}
};

}  // namespace Engine
