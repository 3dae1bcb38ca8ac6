/*
 * Resizes a RectTransform to the minimum or preferred size reported for it, one axis per call,
 * where 0 is horizontal and other values are vertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

void ContentSizeFitter::OnEnable()
{
    internal::EnsureUiSystem();
}

void ContentSizeFitter::Fit(int axis)
{
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Leaving before the size is queried keeps an unconstrained axis just as it was set elsewhere.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& own = RectTransform::Require(gameObject());
    const auto along = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(own, along) : LayoutUtility::GetPreferredSize(own, along);
    own.SetSizeWithCurrentAnchors(along, size);
}

}  // namespace Engine
