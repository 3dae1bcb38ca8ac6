/*
 * Works out a scale factor from the screen size and stores it in the root canvas on the same
 * object. `Apply` does not resize anything itself: the canvas reads the factor in `Canvas::Drive`,
 * so `Apply` has to come first for a new scale to show in the same pass.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/internal/UiSystem.h"
#include "engine/world/Screen.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Sizes of zero or less give no usable ratio or logarithm, so the scale stays neutral.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space makes a match of 0.5 treat a doubled width and a halved height alike.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 0.5 and a match of 0.5, the logarithms 1 and -1 blend to 0 and the scale
    // is 1; a plain average would give 1.25.
    const float logWeighted = std::log2(widthRatio) + (std::log2(heightRatio) - std::log2(widthRatio)) * match;
    return std::exp2(logWeighted);
}

void CanvasScaler::Apply()
{
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas()) return;
    if (canvas->renderMode == RenderMode::WorldSpace) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    canvas->scaleFactor = ComputeScaleFactor(screen);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::OnEnable()
{
    internal::EnsureUiSystem();
    Apply();
}

void CanvasScaler::OnDisable()
{
    // Otherwise the last computed factor would stay in force, since `Canvas` does not reset it.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->scaleFactor = 1.0f;
}

}  // namespace Engine
