#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IMouseHandler.h"
#include "engine/physics/Rigidbody.h"

namespace Game {

// Dragging a hand card
// ====================
//
// Every card view of a `CardFan` carries a `DraggableCard`. A press on the card (its collider under the pointer,
// seen through the main camera) picks it up while the static switch `canDrag` is on (the player's turn); every
// unplayed card's collider goes off meanwhile, so no other card takes the press. The card follows the pointer over
// the invisible surface on the layer "CardClicker" (a ray of 10 units from the main camera through the pointer),
// lifted `cameraDistance` toward the camera and growing to 0.6 of unit size. Past the play line (the card's local y
// in its fan at least 0.25) the battle overlay's play hint shows. Released past the line the card is played: it
// falls onto the table under physics and the battle takes it (`TradingGame::PlayCard`); released before it, the
// card glides back to where it was picked up and every card's collider comes back. Main thread.

/// A hand card that the player drags onto the table.
class DraggableCard final : public Engine::Behaviour, public Engine::IMouseHandler {
public:
    bool clicked = false;               ///< Picked up at least once; once released it returns to `originalPos`.
    bool dragging = false;              ///< Following the pointer.
    bool playable = false;              ///< Past the play line while dragged.
    bool played = false;                ///< Released past the line: it lies on the table.
    Engine::Vector3 originalPos;        ///< World position where it was first picked up.
    Engine::Quaternion originalRot;     ///< World rotation there.
    Engine::Vector3 downPos;            ///< The press's hit on the clicker surface, less the lift toward the camera.
    Engine::Ref<Engine::Rigidbody> rb;  ///< Its body (added, kinematic and without gravity, if missing).
    Engine::Ref<Engine::BoxCollider> cardCollider;  ///< The box collider on it or below it.
    float cameraDistance = 0.1f;                    ///< World units the dragged card is lifted toward the camera.
    Engine::Vector3 startScale;                     ///< Local scale when first picked up.

    /// Name of the layer of the surface the dragged card follows.
    static constexpr const char* kClickerLayerName = "CardClicker";
    /// World units of the drag's ray.
    static constexpr float kRayLength = 10.0f;
    /// Local y in the fan from which a released card is played.
    static constexpr float kPlayLine = 0.25f;
    /// Scale of unit size a dragged card grows to, and the fractions per second of game time of the moves: toward
    /// the dragged scale, and back to the rest pose.
    static constexpr float kDraggedScale = 0.6f;
    static constexpr float kGrowRate = 3.0f;
    static constexpr float kReturnRate = 10.0f;

    /// Return whether hand cards may be picked up (the player's turn); true until the battle says otherwise.
    /// Static for the engine run.
    [[nodiscard]] static bool& canDrag();
    /// Raised with false when a card is picked up (or dragging is switched off) and with true when the cards may be
    /// picked up again: each unplayed card switches its collider with it.
    [[nodiscard]] static Engine::Event<bool>& onSetDraggable();

    /// Put the card at rest: no gravity, kinematic, not played (a fan laying its views out).
    void Reset();
    /// Switch the collider on or off, unless the card is played.
    void SetDraggable(bool on);

    /// Pick the card up (see the block above); ignored unless `canDrag`.
    void OnMouseDown() override;

protected:
    /// Find the body and the collider, listen to `onSetDraggable` and note the position.
    void Awake() override;
    /// Follow the pointer while dragged, or glide back once released.
    void Update() override;

private:
    // The point of the clicker surface under the pointer, or none.
    [[nodiscard]] static std::optional<Engine::Vector3> ClickerHit();
    // End the drag at the release: play the card past the line, else give every card its collider back.
    void Release();
    // Show or hide the battle overlay's play hint.
    static void ShowPlayHint(bool on);

    Engine::Vector3 lastHit;  // the last point of the clicker surface under the pointer
};

}  // namespace Game
