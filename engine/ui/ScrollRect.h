#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// Scrolls a `content` rectangle larger than its `viewport` by dragging, with inertia after a release.
///
/// Positions are measured in the viewport's local space: a normalized position of 0 shows the content's left
/// (bottom) edge, 1 its right (top) edge; a content no larger than the viewport reads 0 or 1 by the side it sticks
/// out of. `Clamped` keeps the content covering the viewport, `Elastic` lets it be pulled past and springs back in
/// `elasticity` seconds, `Unrestricted` leaves it anywhere. Movement after a release runs on unscaled time.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    /// How far the content may move.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;   ///< What scrolls; a child of the viewport.
    Ref<RectTransform> viewport;  ///< The visible window; none: this object's rectangle.
    bool horizontal = true;       ///< Scrolls along x.
    bool vertical = true;         ///< Scrolls along y.
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          ///< Seconds an elastic content takes to spring back.
    bool inertia = true;              ///< Keeps moving after a release, slowing down.
    float decelerationRate = 0.135f;  ///< Fraction of the velocity left after one second of coasting.
    float scrollSensitivity = 1.0f;   ///< Canvas units per wheel step.
    UiEvent<Vector2> onValueChanged;  ///< Raised with the normalized position whenever the content moved.

    /// Return the velocity of the content, in canvas units per second.
    [[nodiscard]] Vector2 velocity() const { return currentVelocity; }
    void SetVelocity(const Vector2& value) { currentVelocity = value; }
    /// Stop any coasting at once.
    void StopMovement() { currentVelocity = Vector2::zero; }

    /// Return the position as 0..1 on both axes (see the class comment).
    [[nodiscard]] Vector2 normalizedPosition() const
    {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(const Vector2& value);
    [[nodiscard]] float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    [[nodiscard]] float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        [[nodiscard]] Vector2 size() const { return max - min; }
        [[nodiscard]] bool operator==(const Box& other) const = default;
    };

    [[nodiscard]] RectTransform& ViewRect() const;
    void UpdateBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(const Vector2& delta) const;
    [[nodiscard]] float NormalizedPosition(int axis) const;
    void SetNormalizedPositionOnAxis(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    [[nodiscard]] std::optional<Vector2> LocalCursor(const PointerEventData& eventData) const;
    void UpdatePrevData();

    mutable Box viewBounds;
    mutable Box contentBounds;
    Box prevViewBounds;
    Box prevContentBounds;
    Vector2 prevPosition;
    bool hasPrevData = false;
    Vector2 currentVelocity;
    bool dragging = false;
    Vector2 pointerStartLocalCursor;
    Vector2 contentStartPosition;
};

}  // namespace Engine
