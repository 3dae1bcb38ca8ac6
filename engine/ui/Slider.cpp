/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Every change
 * of value goes through Set, which clamps, compares, stores, redraws and then optionally notifies.
 * Pointer input takes the reverse path: UpdateDrag turns the position along the track into a
 * fraction, which becomes a value through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine {

void Slider::SetMinValue(float value)
{
    min = value;
    Set(current, true);
    // Set redraws only when the value changes, but a new range moves the handle even if it does
    // not: 5 in 0..10 sits at 0.5, and in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    max = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    whole = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction value)
{
    dir = value;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const
{
    // NaN passes through a clamp and never equals itself, so it would count as a change on each
    // call.
    if (std::isnan(value)) value = min;
    // std::clamp needs its bounds in order, and sorting them allows a minimum above the maximum.
    float clamped = std::clamp(value, std::min(min, max), std::max(min, max));
    if (whole) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify)
{
    const float next = ClampValue(value);
    // Ends the loop when a listener sets the same value again.
    if (next == current) return;
    current = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const
{
    if (Mathf::Approximately(min, max)) return 0.0f;
    return Mathf::InverseLerp(min, max, current);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(Mathf::Lerp(min, max, value));
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Brings a value that does not fit the range into it without telling listeners.
    Set(current, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const int along = axis();
    const float shown = reverseValue() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.Get(); fill != nullptr && dynamic_cast<RectTransform*>(fill->parent())) {
        Vector2 low = Vector2::zero;
        Vector2 high = Vector2::one;
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image != nullptr && image->type == ImageType::Filled) {
            // The image does the cutting, so its anchors span the whole parent and it gets the
            // fraction without reversal.
            image->SetFillAmount(normalizedValue());
        } else if (reverseValue()) {
            // For RightToLeft at 0.3, shown is 0.7 and the fill covers 0.7 to 1, growing from the
            // right edge.
            low[along] = shown;
        } else {
            high[along] = shown;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.Get(); handle != nullptr && dynamic_cast<RectTransform*>(handle->parent())) {
        Vector2 low = Vector2::zero;
        Vector2 high = Vector2::one;
        // Equal anchors pin the handle to one point along the axis, while across it the handle
        // stretches with its parent.
        low[along] = shown;
        high[along] = shown;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData)
{
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get()) area = dynamic_cast<RectTransform*>(handle->parent());
    if (area == nullptr) {
        if (RectTransform* fill = fillRect.Get()) area = dynamic_cast<RectTransform*>(fill->parent());
    }
    if (area == nullptr) return;
    const int along = axis();
    const Rect bounds = area->rect();
    // A track without length would divide by zero below.
    if (bounds.size()[along] <= 0.0f) return;
    const Canvas* owner = GetComponentInParent<Canvas>();
    Camera* camera = owner != nullptr ? owner->eventCamera() : nullptr;
    const std::optional<Vector2> local = area->ScreenPointToLocalPoint(eventData.position, camera);
    if (!local) return;
    // With a track from -100 and 200 long, a pointer at 50 gives 0.75, or 0.25 when reversed.
    // Clamping holds the value at the end when the pointer is dragged beyond it.
    const float fraction = Mathf::Clamp01(((*local)[along] - bounds.position()[along]) / bounds.size()[along]);
    SetNormalizedValue(reverseValue() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    // The base handles selection and the pressed state first, then the value jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    (void)eventData;  // a slider follows the pointer from the press on; nothing to prepare
}

}  // namespace Engine
