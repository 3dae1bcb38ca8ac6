#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;

namespace internal {
struct LayoutParts;
}

/// The transform of a user-interface element: a rectangle placed relative to its parent's rectangle.
///
/// Anchors (`anchorMin`, `anchorMax`, 0..1 of the parent's rectangle) name the part of the parent the element
/// follows: equal anchors pin the element to a point, spread anchors stretch it with the parent. `sizeDelta` is
/// the size beyond the anchors' extent (the plain size when the anchors meet), `pivot` (0..1 of the element's
/// own rectangle) is the point it is placed, rotated and scaled about, and `anchoredPosition` is the pivot's
/// offset from the anchor reference point (the anchors' extent interpolated at the pivot). An element whose
/// parent has no RectTransform takes its size from `sizeDelta` alone.
///
/// The local position's x and y follow from these values; the element keeps `anchoredPosition` when the parent
/// is resized or when it is re-parented without keeping its world position, and takes a new one from the local
/// position when something moves it as a plain transform (`SetLocalPosition`, `SetPosition`, `Translate`,
/// re-parenting that keeps the world position). Main thread.
class RectTransform final : public Transform {
public:
    RectTransform();
    ~RectTransform() override;

    [[nodiscard]] RectTransform* AsRectTransform() override { return this; }
    [[nodiscard]] const RectTransform* AsRectTransform() const override { return this; }

    /// An axis of the rectangle.
    enum class Axis { Horizontal, Vertical };
    /// An edge of the parent's rectangle.
    enum class Edge { Left, Right, Top, Bottom };

    /// Return the lower-left anchor, as fractions of the parent's rectangle.
    [[nodiscard]] Vector2 anchorMin() const { return anchorMinValue; }
    void SetAnchorMin(const Vector2& value);
    /// Return the upper-right anchor, as fractions of the parent's rectangle.
    [[nodiscard]] Vector2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMax(const Vector2& value);
    /// Return the pivot, as fractions of the own rectangle.
    [[nodiscard]] Vector2 pivot() const { return pivotValue; }
    /// Set the pivot; the rectangle stays where it is anchored, so it moves around the new pivot.
    void SetPivot(const Vector2& value);
    /// Return the pivot's offset from the anchor reference point, in the parent's local units.
    [[nodiscard]] Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    /// Return `anchoredPosition` with the local position's z.
    [[nodiscard]] Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    /// Return the size beyond the anchors' extent.
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(const Vector2& value);
    /// Return the lower-left corner's offset from the lower-left anchor.
    [[nodiscard]] Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    /// Return the upper-right corner's offset from the upper-right anchor.
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    /// Return the rectangle in local space, relative to the pivot (its `position` is -pivot * size).
    [[nodiscard]] Rect rect() const;
    /// Fill `corners` with the rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Fill `corners` with the rectangle's corners in local space, in the same order.
    void GetLocalCorners(Vector3 corners[4]) const;
    /// Return the point of this rectangle's plane under `screenPoint`, in local space, as seen through `camera`
    /// (null: an overlay canvas, whose world space is screen pixels); none when the plane is edge-on or behind.
    [[nodiscard]] std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera) const;
    /// Return whether `screenPoint` falls inside the rectangle as seen through `camera` (null: overlay).
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;
    /// Make the rectangle `size` long on `axis` with the anchors as they are (changes `sizeDelta`).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchor to one edge of the parent, `inset` from it, `size` long along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Return the object's RectTransform, replacing a plain transform by one first (as adding a UI component does).
    static RectTransform& Require(GameObject& object);

    /// Return the parent's rectangle (zero size when the parent has no RectTransform).
    [[nodiscard]] Rect parentRect() const;
    /// Return a number that grows whenever the rectangle's layout values change (anchors, pivot, size).
    [[nodiscard]] std::uint64_t revision() const { return revisionValue; }

private:
    friend class Canvas;
    friend struct internal::LayoutParts;

    // The rectangle, recomputed only when its own values, its parent or the parent's rectangle changed (checked
    // up the chain of RectTransform parents on every read).
    [[nodiscard]] const Rect& CachedRect() const;

    // Reconcile the stored anchored position with the plain local position (see the class comment).
    void Sync() const;
    // Move every RectTransform child so that it keeps its anchored position in this changed rectangle.
    void LayoutChanged();
    // The point in the parent's local space that `anchoredPosition` is measured from.
    [[nodiscard]] Vector2 AnchorReference() const;
    void PushLocalPosition() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100.0f, 100.0f};
    mutable Vector2 anchoredPositionValue{0.0f, 0.0f};
    mutable Vector2 syncedLocal{0.0f, 0.0f};  // local x, y as last written or read by Sync
    mutable Vector2 syncedReference{0.0f, 0.0f};
    mutable bool synced = false;
    std::uint64_t revisionValue;
    mutable Rect cachedRect;
    mutable std::uint64_t cachedRectStamp = 0;  // unique per distinct computed value; 0: none yet
    mutable std::uint64_t cachedRevision = 0;
    mutable const Transform* cachedParent = nullptr;
    mutable std::uint64_t cachedOuterStamp = 0;            // the parent's rectangle stamp (0: no RectTransform)
    mutable std::unique_ptr<internal::LayoutParts> parts;  // the object's layout components, see LayoutParts
};

}  // namespace Engine
