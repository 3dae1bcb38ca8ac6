#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

/// Reports swipes of the primary pointer: a press that does not start over the user interface, once its travel
/// along the axis passes `swipeThreshhold` of the screen's size on that axis, raises `onSwipe` with the signed
/// travel (up and right positive), while the finger is still down. One swipe per press; a release ends the press.
/// The shop scene holds one that its stages share (the pack opener sets the axis, the viewer and the binder listen).
/// Main thread.
class SimpleSwipeManager final : public Engine::Behaviour, public ISwipeDetector {
public:
    using Swipe = ISwipeDetector::Swipe;

    /// Raised with the travel as a signed fraction of the screen's width (horizontal) or height (vertical). Starts
    /// with an empty handler, so it is never empty.
    MulticastEvent<float> swipeEvent{[](float) {}};
    Swipe swipeType = Swipe::HORIZONTAL;  ///< The axis travel is measured along.
    float swipeThreshhold = 0.05f;        ///< Fraction of the screen a press must travel (the name is spelt so).
    bool mouseDown = false;               ///< A press that may still swipe is in progress.
    Engine::Vector3 mouseDownPos;         ///< Where that press began, in screen pixels.

    /// Return the swipe event (`onSwipe`).
    [[nodiscard]] MulticastEvent<float>& onSwipe() override { return swipeEvent; }
    /// Set `swipeType`.
    void SetSwipeType(Swipe axis) override { swipeType = axis; }

protected:
    /// Follow the pointer.
    void Update() override;
};

}  // namespace Game
