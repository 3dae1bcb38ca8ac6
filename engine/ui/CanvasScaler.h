#pragma once

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Sets the `scaleFactor` of the root canvas on its object, once per frame before drawing, so that a user interface
/// laid out for one screen size fits others.
class CanvasScaler final : public Behaviour {
public:
    /// How the scale is chosen.
    enum class ScaleMode {
        ConstantPixelSize,   ///< `scaleFactor` as set here.
        ScaleWithScreenSize  ///< From the screen's size against `referenceResolution`.
    };
    /// How width and height are combined in `ScaleWithScreenSize`.
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  ///< Blend the two ratios by `matchWidthOrHeight`, logarithmically.
        Expand,              ///< The smaller ratio: the canvas is never smaller than the reference.
        Shrink               ///< The larger ratio: the canvas is never larger than the reference.
    };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;  ///< How the scale is chosen.
    float scaleFactor = 1.0f;                              ///< The scale of `ConstantPixelSize`.
    Vector2 referenceResolution{800.0f, 600.0f};           ///< The size the layout was made for, in pixels.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;  ///< How the ratios are combined.
    float matchWidthOrHeight = 0.0f;        ///< 0: match the width, 1: match the height, between: a blend.
    float referencePixelsPerUnit = 100.0f;  ///< Sprite pixels per canvas unit, given to the canvas.

    /// Return the scale factor these settings give for a screen of `screenSize` pixels.
    [[nodiscard]] float ComputeScaleFactor(Vector2 screenSize) const;
    /// Set the canvas's scale factor now.
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
