/*
 * Computes an element's rectangle and keeps its anchored position and its plain local position in
 * agreement. Reads drive much of the work: the rectangle is checked up the chain of RectTransform
 * parents and reused while the stamps match, and reading the anchored position first runs `Sync`,
 * which either takes in an outside move or shifts the element along with its anchor point. The
 * setters for anchors, pivot and size settle the element and its descendants against the old
 * values, store the new one, then let `LayoutChanged` carry the effect down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/ui/internal/LayoutParts.h"
#include "engine/ui/internal/UiRevision.h"
#include "engine/world/Camera.h"

namespace Engine {

namespace {

// Exact comparison: the tolerant Vector2 equality would hide a plain move of a few micro-units.
bool Same(const Vector2& a, const Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}

// Each axis has its own `t`, and nothing is clamped: a pivot outside 0..1 gives a point beyond the
// anchors.
Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

RectTransform* AsRect(Transform* transform)
{
    return transform != nullptr ? transform->AsRectTransform() : nullptr;
}

const RectTransform* AsRect(const Transform* transform)
{
    return transform != nullptr ? transform->AsRectTransform() : nullptr;
}

// Exact like `Same`, so that even a tiny resize earns a new stamp and reaches the children.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Reconcile every RectTransform from the top of the chain down to `at`: world positions read them all.
void SyncFromTop(const Transform* at)
{
    if (at == nullptr) return;
    SyncFromTop(at->parent());
    if (const RectTransform* rectTransform = at->AsRectTransform()) (void)rectTransform->anchoredPosition();
}

// Bring every RectTransform below `transform` up to date with its current parent, top-down.
void SyncBelow(const Transform& transform)
{
    // Plain transforms are walked through too, since RectTransforms may sit below them.
    for (int i = 0; i < transform.childCount(); ++i) {
        Transform* child = transform.GetChild(i);
        if (auto* rect = AsRect(child)) (void)rect->anchoredPosition();  // reading reconciles
        SyncBelow(*child);
    }
}

}  // namespace

RectTransform::RectTransform() : revisionValue(++internal::UiRevision::stamps) {}

// Defined here because `std::unique_ptr` needs the complete `LayoutParts` type to destroy it, and
// the header only declares it.
RectTransform::~RectTransform() = default;

RectTransform& RectTransform::Require(GameObject& object)
{
    if (auto* existing = object.transform().AsRectTransform()) return *existing;
    return object.AddComponent<RectTransform>();
}

Rect RectTransform::parentRect() const
{
    if (const RectTransform* parentRectTransform = AsRect(parent())) return parentRectTransform->CachedRect();
    return Rect::zero;
}

Rect RectTransform::rect() const
{
    return CachedRect();
}

const Rect& RectTransform::CachedRect() const
{
    const Transform* outerTransform = parent();
    const RectTransform* outerRect = AsRect(outerTransform);
    Rect outer = Rect::zero;
    std::uint64_t outerStamp = 0;
    if (outerRect != nullptr) {
        // The parent refreshes itself first, so the stamp read on the next line belongs to its
        // current rectangle.
        outer = outerRect->CachedRect();
        outerStamp = outerRect->cachedRectStamp;
    }
    // Each test catches one kind of change: nothing computed yet, own layout values, another
    // parent, or a parent rectangle with a new value.
    if (cachedRectStamp != 0 && cachedRevision == revisionValue && cachedParent == outerTransform &&
        cachedOuterStamp == outerStamp)
        return cachedRect;
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 200 * 1 - 20 =
    // 180; a pivot of 0.5 then puts the left edge at -90.
    const Vector2 size = Vector2::Scale(outer.size(), anchorMaxValue - anchorMinValue) + sizeDeltaValue;
    const Rect fresh{-Vector2::Scale(pivotValue, size), size};
    // A new stamp only for a new value: children of a parent whose size did not change stay valid.
    if (cachedRectStamp == 0 || !SameRect(fresh, cachedRect)) {
        cachedRect = fresh;
        cachedRectStamp = ++internal::UiRevision::stamps;
    }
    // Recorded even when the rectangle came out the same, so that the next read finds the cache
    // valid.
    cachedRevision = revisionValue;
    cachedParent = outerTransform;
    cachedOuterStamp = outerStamp;
    return cachedRect;
}

// Works in the parent's pivot-relative space. For a parent 200 wide with pivot 0.5, anchors 0 and
// 1 lie at -100 and 100, and an own pivot of 0.25 puts the reference at -50.
Vector2 RectTransform::AnchorReference() const
{
    const Rect outer = parentRect();
    const Vector2 low = outer.min() + Vector2::Scale(outer.size(), anchorMinValue);
    const Vector2 high = outer.min() + Vector2::Scale(outer.size(), anchorMaxValue);
    return Lerp(low, high, pivotValue);
}

void RectTransform::Sync() const
{
    const Vector2 reference = AnchorReference();
    const Vector3 local = localPosition();
    const Vector2 planar{local.x, local.y};
    // An outside move is tested before a changed reference, so when both happened the local
    // position wins and the anchored position is measured from the new reference. That is why the
    // setters call `Sync` before they change a value.
    if (!synced || !Same(planar, syncedLocal)) {
        // Moved as a plain transform (or never reconciled): the local position is the truth.
        anchoredPositionValue = planar - reference;
        syncedLocal = planar;
    } else if (!Same(reference, syncedReference)) {
        // Must be stored before the push, which adds the anchored position to `syncedReference`.
        syncedReference = reference;
        PushLocalPosition();
    }
    syncedReference = reference;
    synced = true;
}

void RectTransform::PushLocalPosition() const
{
    const Vector3 local = localPosition();
    const Vector2 planar = syncedReference + anchoredPositionValue;
    // Reconciling is not an observable change of this object; only the derived local position moves.
    auto& self = const_cast<RectTransform&>(*this);
    // Writes only on a real difference and keeps z, which the layout does not control.
    if (!Same(planar, Vector2{local.x, local.y})) self.SetLocalPosition({planar.x, planar.y, local.z});
    // Remembering the written value keeps the next `Sync` from taking this write for an outside
    // move.
    syncedLocal = planar;
}

void RectTransform::LayoutChanged()
{
    // Globally unique: a cache that recorded an old object's revision never matches a new one's.
    revisionValue = ++internal::UiRevision::stamps;
    ++internal::UiRevision::rects;
    // Only direct RectTransform children follow: below a plain transform an element sees a zero
    // parent rectangle, so this change cannot alter its layout. Each child is moved to its new
    // reference before its own children are visited.
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = AsRect(GetChild(i))) {
            child->Sync();
            child->LayoutChanged();
        }
    }
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    return anchoredPositionValue;
}

Vector3 RectTransform::anchoredPosition3D() const
{
    const Vector2 planar = anchoredPosition();
    return {planar.x, planar.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition(const Vector2& value)
{
    // Refreshes `syncedReference`, from which the push below computes the local position.
    Sync();
    anchoredPositionValue = value;
    PushLocalPosition();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value)
{
    SetAnchoredPosition({value.x, value.y});
    const Vector3 local = localPosition();
    // x and y are passed back as just written, so the next `Sync` sees no outside move.
    if (local.z != value.z) SetLocalPosition({local.x, local.y, value.z});
}

void RectTransform::SetAnchorMin(const Vector2& value)
{
    // An unchanged value returns early and spares the whole subtree new revisions.
    if (Same(value, anchorMinValue)) return;
    // Takes in a pending outside move while the old reference still holds; afterwards it would be
    // measured from the wrong point.
    Sync();
    // The descendants need the same, because this change may resize the rectangle their references
    // come from.
    SyncBelow(*this);
    anchorMinValue = value;
    // Now only the reference can differ, so the element moves and keeps its anchored position. In
    // a parent 200 wide with both pivots 0.5, lowering the anchor from 0.5 to 0 shifts the
    // reference, and with it local x, by -50.
    Sync();
    LayoutChanged();
}

void RectTransform::SetAnchorMax(const Vector2& value)
{
    if (Same(value, anchorMaxValue)) return;
    Sync();
    SyncBelow(*this);
    anchorMaxValue = value;
    Sync();
    LayoutChanged();
}

// The pivot also sets where between spread anchors the reference lies, so the local position may
// change although the anchored position stays.
void RectTransform::SetPivot(const Vector2& value)
{
    if (Same(value, pivotValue)) return;
    Sync();
    SyncBelow(*this);
    pivotValue = value;
    Sync();
    LayoutChanged();
}

// The reference does not depend on the size delta, so the pivot stays put and the rectangle grows
// or shrinks around it.
void RectTransform::SetSizeDelta(const Vector2& value)
{
    if (Same(value, sizeDeltaValue)) return;
    Sync();
    SyncBelow(*this);
    sizeDeltaValue = value;
    Sync();
    LayoutChanged();
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - Vector2::Scale(sizeDeltaValue, pivotValue);
}

// Moves the lower-left corner and leaves `offsetMax` alone. With size delta 100, pivot 0.5 and
// anchored position 0, going from -50 to -30 gives size delta 80 and position 10, so the upper
// offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value)
{
    const Vector2 offset = value - offsetMin();
    const Vector2 moved = anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivotValue);
    SetSizeDelta(sizeDeltaValue - offset);
    SetAnchoredPosition(moved);
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Vector2::Scale(sizeDeltaValue, Vector2::one - pivotValue);
}

void RectTransform::SetOffsetMax(const Vector2& value)
{
    const Vector2 offset = value - offsetMax();
    // Computed before the resize, since `offsetMax` depends on the old size delta. The pivot takes
    // its share of the offset, which holds the lower-left corner still.
    const Vector2 moved = anchoredPosition() + Vector2::Scale(offset, pivotValue);
    SetSizeDelta(sizeDeltaValue + offset);
    SetAnchoredPosition(moved);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const
{
    const Rect area = rect();
    corners[0] = {area.xMin(), area.yMin(), 0.0f};
    corners[1] = {area.xMin(), area.yMax(), 0.0f};
    corners[2] = {area.xMax(), area.yMax(), 0.0f};
    corners[3] = {area.xMax(), area.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const
{
    // World positions read the stored local positions of every ancestor: reconcile them top-down first.
    SyncFromTop(this);
    GetLocalCorners(corners);
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        corners[i] = toWorld.MultiplyPoint3x4(corners[i]);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera) const
{
    Vector3 corners[4];
    GetWorldCorners(corners);  // reconciles the positions up the chain
    // Overlay canvases are screen pixels in world space: look along +z from in front of them.
    const Ray ray = camera != nullptr ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                                      : Ray({screenPoint.x, screenPoint.y, -100.0f}, {0.0f, 0.0f, 1.0f});
    // The plane passes through the pivot and takes its normal from the element's rotation, so
    // tilted elements are hit correctly.
    const Plane plane(rotation() * Vector3(0.0f, 0.0f, -1.0f), position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return std::nullopt;
    const Vector3 local = InverseTransformPoint(ray.GetPoint(enter));
    return Vector2{local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const
{
    const std::optional<Vector2> local = ScreenPointToLocalPoint(screenPoint, camera);
    // Both the point and the rectangle are relative to the pivot, so they compare directly.
    return local.has_value() && rect().Contains(*local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int index = axis == Axis::Horizontal ? 0 : 1;
    Vector2 delta = sizeDeltaValue;
    // Solves size = parent size * anchor span + delta. For a length of 150 in a parent of 200 with
    // anchors 0 and 0.5, the delta is 150 - 100 = 50.
    delta[index] = size - parentRect().size()[index] * (anchorMaxValue[index] - anchorMinValue[index]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int index = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 low = anchorMinValue;
    Vector2 high = anchorMaxValue;
    low[index] = anchor;
    high[index] = anchor;
    SetAnchorMin(low);
    SetAnchorMax(high);
    Vector2 delta = sizeDeltaValue;
    // The anchors now meet on this axis, so the delta is the full length.
    delta[index] = size;
    SetSizeDelta(delta);
    Vector2 position = anchoredPosition();
    // Positions the pivot, not the edge. With inset 10, size 50 and pivot 0.5, it is 35 from the
    // left edge or -35 from the right one. The other axis keeps its position.
    position[index] = end ? -inset - size * (1.0f - pivotValue[index]) : inset + size * pivotValue[index];
    SetAnchoredPosition(position);
}

}  // namespace Engine
