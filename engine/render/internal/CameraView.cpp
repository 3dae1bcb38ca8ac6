/*
 * Freezes a camera's matrices and pixel rect, then offers two routes to the target: a matrix that
 * places clip space in the camera's part of it, and a function that projects one point to pixels.
 */
#include "engine/render/internal/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector4.h"
#include "engine/world/Camera.h"

namespace Engine::internal {

CameraView::CameraView(const Camera& camera, int targetWidth, int targetHeight)
    : worldToView(camera.worldToCameraMatrix()),
      projection(camera.projectionMatrix()),
      viewportPixels(camera.pixelRect()),
      nearDistance(camera.nearClipPlane)
{
    // Clip x and y scaled and moved so that the camera's -1..1 lands on its rect of the target.
    const float width = static_cast<float>(std::max(targetWidth, 1)),
                height = static_cast<float>(std::max(targetHeight, 1));
    // For a rect at x 400, 400 wide, on an 800 wide target, m00 and m03 are both 0.5, so clip x
    // -1..1 becomes 0..1, the right half.
    Matrix4x4 toRect;
    toRect.m00 = viewportPixels.width / width;
    toRect.m03 = (2.0f * viewportPixels.x + viewportPixels.width) / width - 1.0f;
    toRect.m11 = viewportPixels.height / height;
    toRect.m13 = (2.0f * viewportPixels.y + viewportPixels.height) / height - 1.0f;
    worldToClip = toRect * projection * worldToView;
}

std::optional<Vector2> CameraView::WorldToPixel(const Vector3& worldPoint) const
{
    const Vector3 viewPoint = worldToView.MultiplyPoint3x4(worldPoint);
    // The slightly shortened near distance keeps points on the near plane from being lost to
    // rounding.
    if (-viewPoint.z < nearDistance * 0.999f) return std::nullopt;
    // Uses the plain projection, since the viewport is applied below; worldToClip would apply it
    // twice.
    const Vector4 clip = projection * Vector4(viewPoint.x, viewPoint.y, viewPoint.z, 1.0f);
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return Vector2(viewportPixels.x + (clip.x / w + 1.0f) * 0.5f * viewportPixels.width,
                   viewportPixels.y + (clip.y / w + 1.0f) * 0.5f * viewportPixels.height);
}

}  // namespace Engine::internal
