#pragma once

#include <memory>

#include "engine/Transform.h"
#include "engine/anim/AnimatorController.h"
#include "engine/world/Camera.h"

namespace Game {

/// The scene set-up that `ZoomCard` expects, for the scene builders of the trade table and the binder: the layers
/// "Card" and "Binder" that taps are cast against, and the close-up pose in front of the camera.
///
/// Layer names belong to one engine run, so a builder names them each run before it puts cards on them.
struct ZoomPose {
    static constexpr int kCardLayer = 8;                        ///< Layer of the cards on the table.
    static constexpr int kBinderLayer = 9;                      ///< Layer of the cards in the binder.
    static constexpr const char* kObjectName = "ZoomPosition";  ///< The pose's object.
    static constexpr const char* kHolderName = "ZoomHolder";    ///< Its child, the parent of a zoomed card.
    static constexpr float kDistance = 3.0f;                    ///< World units in front of the camera.

    /// Name the layers `kCardLayer` "Card" and `kBinderLayer` "Binder".
    static void NameLayers();
    /// Build the pose as a child of the camera's object, `kDistance` ahead on its forward axis and turned with it,
    /// so a card's face (its -z side) looks at the camera; with one child, and with `withAnimator` an animator that
    /// plays `Controller()`. Return the pose's transform, for `ZoomCard::zoomPosition`.
    static Engine::Transform& Create(Engine::Camera& camera, bool withAnimator = false);
    /// Return the pose's animator controller: "Idle", and "Zoom" (1.5 s) entered on the trigger "Zoom".
    [[nodiscard]] static std::shared_ptr<Engine::AnimatorController> Controller();
};

}  // namespace Game
