#pragma once

#include <memory>

#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ImageType.h"

namespace Engine {

class Sprite;

/// A graphic that draws a sprite (or a plain rectangle of `color` without one) over its RectTransform.
///
/// As a layout element its preferred size is the sprite's size in canvas units (the sprite's pixels over its
/// pixels per unit against the canvas's reference pixels per unit); a sliced or tiled image prefers the size of
/// its borders.
class Image final : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Sprite> sprite;                 ///< What is drawn; null: a plain rectangle.
    ImageType type = ImageType::Simple;             ///< How the sprite covers the rectangle.
    bool preserveAspect = false;                    ///< Simple and filled images keep the sprite's aspect, centred.
    bool fillCenter = true;                         ///< Sliced and tiled images draw their middle.
    FillMethod fillMethod = FillMethod::Radial360;  ///< How a filled image grows.
    int fillOrigin = 0;                             ///< Where filling starts (see `FillMethod`).
    bool fillClockwise = true;                      ///< Direction of the radial fills.
    float pixelsPerUnitMultiplier = 1.0f;           ///< Scales the sprite's pixels per unit (sliced and tiled sizes).
    /// Pointer rays hit only where the sprite's alpha is at least this (0: everywhere in the rectangle).
    float alphaHitTestMinimumThreshold = 0.0f;

    /// Return the filled part, 0..1.
    [[nodiscard]] float fillAmount() const { return fillAmountValue; }
    /// Set the filled part, clamped to 0..1.
    void SetFillAmount(float value);
    /// Return sprite pixels per canvas unit.
    [[nodiscard]] float pixelsPerUnit() const;
    /// Size the RectTransform to the sprite's size (anchors joined); nothing without a sprite.
    void SetNativeSize();

    [[nodiscard]] float minWidth() const override { return 0.0f; }
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }

    /// Return whether the ray hits: without a threshold everywhere, else where the sprite's alpha reaches it.
    [[nodiscard]] bool Raycast(Vector2 screenPoint, Camera* eventCamera) const override;

private:
    [[nodiscard]] Vector2 PreferredSize() const;

    float fillAmountValue = 1.0f;
};

}  // namespace Engine
