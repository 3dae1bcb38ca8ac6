/*
 * Finds the canvas that rules a hierarchy and fits its RectTransform to the screen or to a camera.
 * The root, render mode, sorting order and event camera are worked out by climbing the parents on
 * each call; none of them is cached here, so enabling or disabling a canvas shows at the next
 * query. `Drive` relies on the same climb and writes size, scale, rotation and position for root
 * canvases only.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiRevision.h"
#include "engine/ui/internal/UiSystem.h"
#include "engine/world/Screen.h"

namespace Engine {

namespace {

// Starts at the parent, so a canvas never finds itself. Disabled canvases are passed over, which
// makes a canvas whose ancestors are all disabled a root.
Canvas* EnabledCanvasAbove(const Canvas& canvas)
{
    for (Transform* at = canvas.transform().parent(); at != nullptr; at = at->parent()) {
        for (Canvas* found : at->gameObject().GetComponents<Canvas>()) {
            if (found->isActiveAndEnabled()) return found;
        }
    }
    return nullptr;
}

// Write only real changes: the canvas is driven every frame, and an unchanged transform stays unchanged.
void Place(RectTransform& own, const Vector2& size, const Vector3& scale, const Quaternion& rotation,
           const Vector3& position)
{
    own.SetSizeDelta(size);
    if (own.localScale() != scale) own.SetLocalScale(scale);
    const Quaternion current = own.rotation();
    if (current.x != rotation.x || current.y != rotation.y || current.z != rotation.z || current.w != rotation.w) {
        own.SetRotation(rotation);
    }
    if (own.position() != position) own.SetPosition(position);
}

}  // namespace

// Graphics and raycasters keep the canvases above them: they look again after any canvas is made or destroyed.
Canvas::Canvas()
{
    internal::UiRevision::ComponentsChanged();
}

Canvas::~Canvas()
{
    internal::UiRevision::ComponentsChanged();
}

// Climbs one enabled canvas at a time until none is above. The cast is needed because the result
// may be this canvas itself, which a const method sees as const.
Canvas* Canvas::rootCanvas() const
{
    const Canvas* root = this;
    while (Canvas* above = EnabledCanvasAbove(*root))
        root = above;
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const
{
    return EnabledCanvasAbove(*this) == nullptr;
}

RenderMode Canvas::effectiveRenderMode() const
{
    return rootCanvas()->renderMode;
}

// Stops at the first canvas that overrides sorting, or at the root when none does. A nested canvas
// of order 5 below a root of order 2 gives 2 without `overrideSorting` and 5 with it.
int Canvas::effectiveSortingOrder() const
{
    const Canvas* at = this;
    while (!at->overrideSorting) {
        Canvas* above = EnabledCanvasAbove(*at);
        if (above == nullptr) break;
        at = above;
    }
    return at->sortingOrder;
}

Camera* Canvas::eventCamera() const
{
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // A `ScreenSpaceCamera` root without a camera ends up with null, in line with `Drive`, which
    // places it as an overlay.
    if (Camera* camera = root->worldCamera.Get()) return camera;
    // A world-space canvas without its own camera is seen through the main one.
    return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

RectTransform& Canvas::rectTransform() const
{
    return RectTransform::Require(gameObject());
}

std::vector<Canvas*> Canvas::allCanvases()
{
    std::vector<Canvas*> found;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) found.push_back(canvas);
    }
    return found;
}

void Canvas::ForceUpdateCanvases()
{
    internal::RunUiPass();
}

void Canvas::Awake()
{
    RectTransform::Require(gameObject());
    internal::EnsureUiSystem();
}

void Canvas::OnEnable()
{
    internal::EnsureUiSystem();
    if (isRootCanvas()) Drive();
}

void Canvas::OnDisable() {}

void Canvas::Drive()
{
    if (!isRootCanvas()) return;
    RectTransform& own = rectTransform();
    // A factor of zero or less counts as 1, because sizes are divided by it below.
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    Camera* camera = worldCamera.Get();
    if (renderMode == RenderMode::WorldSpace) return;
    if (renderMode == RenderMode::ScreenSpaceCamera && camera != nullptr) {
        const Rect pixels = camera->pixelRect();
        const Vector2 size{pixels.width / scale, pixels.height / scale};
        // The canvas fills the camera's view on a plane `planeDistance` in front of it.
        float worldHeight = 2.0f * camera->orthographicSize;
        // A perspective view grows with distance: at 100 units and a 60 degree field of view it is
        // about 115.5 units high. An orthographic one has the same height at any distance.
        if (!camera->orthographic) {
            worldHeight = 2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        }
        // World units per canvas unit: a view 10 units high over 1080 canvas units gives about
        // 0.00926. A canvas without height takes 1 instead of dividing by zero.
        const float unit = size.y > 0.0f ? worldHeight / size.y : 1.0f;
        const Transform& view = camera->transform();
        Place(own, size, {unit, unit, unit}, view.rotation(), view.position() + view.forward() * planeDistance);
        return;
    }
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // On a 1920x1080 screen with a scale of 2, the size is 960x540, the scale 2 and the position
    // (960, 540).
    Place(own, screen / scale, {scale, scale, scale}, Quaternion{0, 0, 0, 1}, {screen.x / 2.0f, screen.y / 2.0f, 0.0f});
}

}  // namespace Engine
