/*
 * Moves a content rectangle within a view by dragging, coasting, springing back or setting a
 * normalized position. UpdateBounds measures both rectangles in the view's local space, and
 * CalculateOffset uses those boxes to tell how far a proposed move would leave the content out of
 * place. The drag handlers place the content while LateUpdate derives a velocity from that motion,
 * spends it after the release and raises onValueChanged. The boxes are a cache shared by these
 * steps, so they must be measured again once something has moved.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

// How far a drag past the edge moves the content: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize)
{
    // An empty view would divide by zero below. Otherwise the result keeps the sign of the pull
    // and stays under viewSize: a pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about
    // 43.
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform& ScrollRect::ViewRect() const
{
    if (RectTransform* view = viewport.Get()) return *view;
    return RectTransform::Require(gameObject());
}

void ScrollRect::UpdateBounds() const
{
    const RectTransform& view = ViewRect();
    const Rect viewRect = view.rect();
    viewBounds = {viewRect.min(), viewRect.max()};
    const RectTransform* scrolled = content.Get();
    if (scrolled == nullptr) {
        contentBounds = {};
        return;
    }
    // All four corners are taken through world space, so a rotated or scaled content still gets an
    // axis-aligned box in view space.
    Vector3 corners[4];
    scrolled->GetWorldCorners(corners);
    const Matrix4x4 toView = view.worldToLocalMatrix();
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : corners) {
        const Vector3 local = toView.MultiplyPoint3x4(corner);
        low = Vector2::Min(low, {local.x, local.y});
        high = Vector2::Max(high, {local.x, local.y});
    }
    // A content smaller than the view is treated as the view's size, placed by its pivot.
    Vector2 size = high - low;
    Vector2 centre = (low + high) * 0.5f;
    const Vector2 excess = viewBounds.size() - size;
    const Vector2 pivot = scrolled->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // Growing the box about the pivot keeps the pivot's edge in place. With a view of
            // 0..100, a content of 0..60 and pivot 0, the centre moves from 30 to 50 and the box
            // becomes 0..100.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds.size()[axis];
        }
    }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after the content has moved by delta, without moving anything. A
// content edge at 10 inside a view edge at 0 gives -10. Gaps within 0.001 count as none, so
// rounding noise starts no movement, and an axis that does not scroll is left at 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const
{
    Vector2 offset = Vector2::zero;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 low = contentBounds.min + delta;
    Vector2 high = contentBounds.max + delta;
    if (horizontal) {
        const float maxOffset = viewBounds.max.x - high.x;
        const float minOffset = viewBounds.min.x - low.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float maxOffset = viewBounds.max.y - high.y;
        const float minOffset = viewBounds.min.y - low.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const
{
    UpdateBounds();
    const float contentSize = contentBounds.size()[axis];
    const float viewSize = viewBounds.size()[axis];
    // Without hidden length the division below has no meaning, so the side decides. Otherwise a
    // view of 0..100 over a content of -50..250 gives 50 / 200 = 0.25.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) {
        return viewBounds.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
    }
    return (viewBounds.min[axis] - contentBounds.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value)
{
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis)
{
    RectTransform* scrolled = content.Get();
    if (scrolled == nullptr) return;
    UpdateBounds();
    const float hiddenLength = contentBounds.size()[axis] - viewBounds.size()[axis];
    // Inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below the
    // view's. The value is not clamped, so one outside 0..1 moves the content past the edge.
    const float contentMin = viewBounds.min[axis] - value * hiddenLength;
    Vector3 local = scrolled->localPosition();
    const float moved = local[axis] + contentMin - contentBounds.min[axis];
    // Smaller moves are dropped and leave the velocity alone. A real jump stops coasting on this
    // axis only, and the boxes are measured again for the next reader.
    if (std::abs(local[axis] - moved) > 0.01f) {
        local[axis] = moved;
        scrolled->SetLocalPosition(local);
        currentVelocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* scrolled = content.Get();
    if (scrolled == nullptr) return;
    const Vector2 current = scrolled->anchoredPosition();
    // A locked axis keeps its present position, whatever the caller computed for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        scrolled->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Gives the pointer in view space, the space of the boxes, or nothing when the screen point cannot
// be converted. Callers then skip the event.
std::optional<Vector2> ScrollRect::LocalCursor(const PointerEventData& eventData) const
{
    const Canvas* owner = GetComponentInParent<Canvas>();
    return ViewRect().ScreenPointToLocalPoint(eventData.position, owner != nullptr ? owner->eventCamera() : nullptr);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    // A press stops coasting at once, before the pointer has moved far enough to begin a drag.
    currentVelocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
    RectTransform* scrolled = content.Get();
    const std::optional<Vector2> cursor = LocalCursor(eventData);
    if (scrolled == nullptr || !cursor) return;
    UpdateBounds();
    // Both starting points are kept for the whole drag. OnDrag adds the total pointer travel to
    // them, so corrections do not pile up and the content returns when the pointer does.
    pointerStartLocalCursor = *cursor;
    contentStartPosition = scrolled->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
    RectTransform* scrolled = content.Get();
    const std::optional<Vector2> cursor = LocalCursor(eventData);
    if (scrolled == nullptr || !cursor) return;
    UpdateBounds();
    Vector2 position = contentStartPosition + (*cursor - pointerStartLocalCursor);
    // The boxes describe the content where it is now, so the proposed position is passed as a
    // difference from the current one.
    const Vector2 offset = CalculateOffset(position - scrolled->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already brought the content back to the edge, and this lets part of the
        // pull through again. Pulled 100 too far right in a view of 200, the offset is -100 and
        // the content rests about 43 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    // The velocity is kept, and LateUpdate coasts on it from here.
    dragging = false;
}

void ScrollRect::OnEnable()
{
    // Makes the next LateUpdate record a baseline without raising onValueChanged.
    hasPrevData = false;
}

void ScrollRect::OnDisable()
{
    dragging = false;
    currentVelocity = Vector2::zero;
}

void ScrollRect::LateUpdate()
{
    RectTransform* scrolled = content.Get();
    if (scrolled == nullptr) return;
    UpdateBounds();
    const float deltaTime = static_cast<float>(Time::unscaledDeltaTime());
    const Vector2 offset = CalculateOffset(Vector2::zero);
    // An offset alone is enough to enter, so a content left out of place by a resize is brought
    // back without any velocity. Zero delta time is excluded because the steps depend on elapsed
    // time.
    if (!dragging && (offset != Vector2::zero || currentVelocity != Vector2::zero) && deltaTime > 0.0f) {
        Vector2 position = scrolled->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = currentVelocity[axis];
                // The target is the nearest position without a gap. SmoothDamp updates speed,
                // which is stored so that the spring carries on smoothly in the next frame.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity,
                                                   std::numeric_limits<float>::infinity(), deltaTime);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                currentVelocity[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a velocity
                // of 1000 falls to 135 after one second in however many frames. Below 1 unit per
                // second it is cut to 0 so that coasting ends.
                currentVelocity[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(currentVelocity[axis]) < 1.0f) currentVelocity[axis] = 0.0f;
                position[axis] += currentVelocity[axis] * deltaTime;
            } else {
                currentVelocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Coasting may have passed the edge in this step, so the new position is corrected
            // before it is applied.
            position += CalculateOffset(position - scrolled->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && deltaTime > 0.0f) {
        // Measures the content's motion since the last recorded frame, so it must run before
        // UpdatePrevData. Blending by ten times the delta time, 0.2 for a 0.02 second frame, evens
        // out jerky pointer input.
        const Vector2 newVelocity = (scrolled->anchoredPosition() - prevPosition) / deltaTime;
        currentVelocity = Vector2::Lerp(currentVelocity, newVelocity, deltaTime * 10.0f);
    }
    if (!hasPrevData || !(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) ||
        scrolled->anchoredPosition() != prevPosition) {
        const bool first = !hasPrevData;
        // Recorded before the event, so a listener that moves the content is noticed as a new
        // change in the next frame.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData()
{
    if (RectTransform* scrolled = content.Get()) prevPosition = scrolled->anchoredPosition();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrevData = true;
}

}  // namespace Engine
