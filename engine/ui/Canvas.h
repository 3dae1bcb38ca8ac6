#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RenderMode.h"
#include "engine/world/Camera.h"

namespace Engine {

class RectTransform;

/// The root of a user interface: every graphic below it (down to a nested canvas) is drawn by it.
///
/// A root canvas in `ScreenSpaceOverlay` drives its RectTransform to the screen so that its world space is screen
/// pixels with the origin at the bottom left: its size is the screen's divided by `scaleFactor`, its scale is
/// `scaleFactor` and its position the screen's centre. In `ScreenSpaceCamera` with a camera it sits
/// `planeDistance` in front of the camera, facing it, sized to the camera's view at that distance (without a
/// camera it behaves as an overlay). In `WorldSpace` its RectTransform is left alone. A nested canvas takes the
/// render mode and scale of its root, and sorts with its own `sortingOrder` only with `overrideSorting`.
///
/// Canvases are driven once per frame before drawing, and at once by `ForceUpdateCanvases`. Adding a canvas
/// gives its object a RectTransform. Main thread.
class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  ///< Where the canvas draws (root canvases only).
    Ref<Camera> worldCamera;       ///< Camera of `ScreenSpaceCamera`, and event camera of `WorldSpace`.
    int sortingOrder = 0;          ///< Drawing order among root canvases (and overriding nested ones): higher on top.
    bool overrideSorting = false;  ///< A nested canvas sorts by its own `sortingOrder` instead of its parent's.
    float scaleFactor = 1.0f;      ///< Screen pixels per canvas unit of a screen-space root canvas; set by a scaler.
    float planeDistance = 100.0f;  ///< World units from `worldCamera` to a `ScreenSpaceCamera` canvas.
    float referencePixelsPerUnit = 100.0f;  ///< Sprite pixels per canvas unit at `scaleFactor` 1.

    /// Return the topmost enabled canvas of this canvas's hierarchy (itself for a root).
    [[nodiscard]] Canvas* rootCanvas() const;
    /// Return whether no enabled canvas is above this one.
    [[nodiscard]] bool isRootCanvas() const;
    /// Return the render mode in force: the root canvas's.
    [[nodiscard]] RenderMode effectiveRenderMode() const;
    /// Return the sorting order in force: its own for a root or an overriding canvas, else its parent canvas's.
    [[nodiscard]] int effectiveSortingOrder() const;
    /// Return the camera that turns screen points into this canvas's space: none for an overlay.
    [[nodiscard]] Camera* eventCamera() const;
    /// Return the canvas's RectTransform.
    [[nodiscard]] RectTransform& rectTransform() const;

    /// Return every enabled canvas on an active object of the loaded scenes, in scene and hierarchy order.
    [[nodiscard]] static std::vector<Canvas*> allCanvases();
    /// Put a root screen-space canvas's RectTransform where its mode says now (the frame's UI pass does it too).
    void Drive();
    /// Drive every root canvas to its screen or camera and rebuild the layouts now, as before drawing.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
