#pragma once

#include "engine/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A selectable value between `minValue` and `maxValue`, shown by a fill rectangle and a handle and set by
/// pressing or dragging along it.
///
/// The fill is anchored over its parent from the start edge to the value, the handle at the value (a filled
/// `Image` as fill gets `fillAmount` instead). A press or drag sets the value from where the pointer is along the
/// handle's (or else the fill's) parent rectangle.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    /// Which way the value grows.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;    ///< Stretched to the value; none: no fill.
    Ref<RectTransform> handleRect;  ///< Placed at the value; none: no handle.
    UiEvent<float> onValueChanged;  ///< Raised with the new value whenever it changes through `SetValue`.

    [[nodiscard]] float minValue() const { return min; }
    /// Set the lower end; the value is clamped again.
    void SetMinValue(float value);
    [[nodiscard]] float maxValue() const { return max; }
    /// Set the upper end; the value is clamped again.
    void SetMaxValue(float value);
    [[nodiscard]] bool wholeNumbers() const { return whole; }
    /// Restrict the value to whole numbers (rounded); the value is rounded again.
    void SetWholeNumbers(bool value);
    [[nodiscard]] Direction direction() const { return dir; }
    void SetDirection(Direction value);

    /// Return the value.
    [[nodiscard]] float value() const { return current; }
    /// Set the value, clamped to the range and rounded for whole numbers, and raise `onValueChanged` if it changed.
    void SetValue(float value) { Set(value, true); }
    /// As `SetValue`, raising nothing.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// Return the value as 0..1 over the range (0 for an empty range).
    [[nodiscard]] float normalizedValue() const;
    /// Set the value from 0..1 over the range.
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    [[nodiscard]] float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    [[nodiscard]] bool reverseValue() const { return dir == Direction::RightToLeft || dir == Direction::TopToBottom; }
    [[nodiscard]] int axis() const { return dir == Direction::LeftToRight || dir == Direction::RightToLeft ? 0 : 1; }

    float min = 0.0f;
    float max = 1.0f;
    bool whole = false;
    Direction dir = Direction::LeftToRight;
    float current = 0.0f;
};

}  // namespace Engine
