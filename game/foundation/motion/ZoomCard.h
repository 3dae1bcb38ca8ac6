#pragma once

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Camera.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

// The card library defines these; the zoom only passes them on.
class CardMetaData;
class CardInstanceData;

/// Lets the player tap a card in the 3D scene to bring it up close in front of the camera, and tap anywhere to put
/// it back (trade table, binder).
///
/// States: idle → (a tap on this card) zooming in → zoomed → (any tap) zooming out → idle. A tap is a press of the
/// first mouse button or a touch that began this frame; the ray goes from `cam` (or the main camera) through the
/// press point, at most 1000 units, against the layers "Card" and "Binder", and must hit this card's box collider.
/// While a card is zooming in or zoomed, `blockZooming` keeps every other card from starting, so the tap that puts a
/// zoomed card back never zooms another one; the binder also sets it while a page turns. Taps are ignored while a
/// flight runs and while the remote parameter "allowCardZooming" is off (a zoomed card then stays zoomed).
///
/// Flights run on game time (`zoomDuration` each): zooming in, the card leaves its parent for the first child of
/// `zoomPosition` and blends to that pose; its collider is off and its body, if any, kinematic without gravity
/// until it is back. A `zoomPosition` with an animator gets the trigger "Zoom", and taps wait 1.5 s of game time.
///
/// A card that holds the block lets go of it when it stops: destroyed, it only releases the block; deactivated or
/// disabled, it also snaps back to its noted pose and parent, restores its collider and body and raises
/// `onUnzoomCard`. Main thread.
class ZoomCard final : public Engine::Behaviour {
public:
    /// What the card on a card's object shows: its design and its instance (either may be none).
    struct CardData {
        std::shared_ptr<CardMetaData> metaData;
        std::shared_ptr<CardInstanceData> instance;
    };
    /// Reads the card data of a card's object. The card library sets it once per engine run.
    using CardReader = std::function<CardData(const Engine::GameObject& cardObject)>;

    /// Ray length of a tap, in world units.
    static constexpr float kTapRayLength = 1000.0f;
    /// Game seconds a zoomed card ignores taps after the "Zoom" trigger.
    static constexpr double kZoomAnimationSeconds = 1.5;
    /// The layers a tap's ray is cast against.
    static constexpr const char* kCardLayerName = "Card";
    static constexpr const char* kBinderLayerName = "Binder";
    /// Trigger set on the animator of `zoomPosition`.
    static constexpr const char* kZoomTrigger = "Zoom";

    Engine::Ref<Engine::Camera> cam;              ///< Camera of the tap ray; none: the main camera.
    Engine::Ref<Engine::Transform> zoomPosition;  ///< The close-up pose; needs a child, the card's parent while zoomed.
    float zoomDuration = 0.5f;                    ///< Game seconds of each flight.

    /// Raised when a tapped card starts zooming in, with the card's design and instance.
    static MulticastEvent<const std::shared_ptr<CardMetaData>&, const std::shared_ptr<CardInstanceData>&>& onZoomCard();
    /// Raised when a card is back from a zoom.
    static MulticastEvent<>& onUnzoomCard();
    /// Return whether no card may start zooming in.
    [[nodiscard]] static bool blockZooming();
    /// Allow or forbid cards to start zooming in.
    static void SetBlockZooming(bool value);
    /// Set how a card's design and instance are read from its object (null: unset). Unset, a zoom raises
    /// `onZoomCard` with none for both and logs that once.
    static void SetCardReader(CardReader reader);

    /// Return whether this card is zoomed in or on its way there.
    [[nodiscard]] bool clicked() const { return isClicked; }
    /// Return whether a flight of this card runs.
    [[nodiscard]] bool isZooming() const { return zooming; }

protected:
    /// Find the collider and body; a card without its box collider, or a `zoomPosition` without a child, is a wiring
    /// fault: logged, and the card disables itself.
    void Awake() override;
    /// Look for this frame's tap.
    void Update() override;
    /// Let go of the block when stopped while holding it.
    void OnDisable() override;

private:
    void HandleTap(const Engine::Vector3& pressPoint);
    Engine::Routine ZoomIn();
    Engine::Routine ZoomOut();
    // Blend between the noted pose and the zoom pose over `zoomDuration` of game time, toward the zoom pose or away.
    Engine::Routine Fly(bool toPose);
    // Overwrite `position` and `rotation` with the zoom pose's, when it is there.
    void ReadPose(Engine::Vector3& position, Engine::Quaternion& rotation) const;
    // Put the card back where it was noted and hand the block back: the end of a zoom-out, or of a stopped card.
    void Restore();
    [[nodiscard]] Engine::Camera* TapCamera();

    Engine::Ref<Engine::BoxCollider> cardCollider;  // the first box collider on the object or its children
    Engine::Ref<Engine::Rigidbody> rb;              // the body on the object, if any
    Engine::Vector3 cardStartPosition;              // world pose and parent, noted when zooming in
    Engine::Quaternion cardStartRotation;
    Engine::Ref<Engine::Transform> cardStartParent;
    bool initialGravityState = false;  // the body's states, noted when zooming in
    bool initialKinematicState = false;
    bool isClicked = false;
    bool zooming = false;
    bool warnedNoCamera = false;
    Engine::RoutineHandle flying;
};

}  // namespace Game
