#include "engine/render/internal/CameraView.h"

#include <cmath>

#include "engine/world/Camera.h"

namespace Engine::internal {

CameraView::CameraView(const Camera& camera, int targetHeight)
    : worldToView(camera.worldToCameraMatrix()),
      projection(camera.projectionMatrix()),
      nearDistance(camera.nearClipPlane),
      farDistance(camera.farClipPlane)
{
    const Rect pixels = camera.pixelRect();  // origin bottom left
    viewportPixels = Rect(pixels.x, static_cast<float>(targetHeight) - pixels.yMax(), pixels.width, pixels.height);
}

Vector2 CameraView::ViewToPixel(const Vector3& viewPoint) const
{
    const Vector4 clip = projection * Vector4(viewPoint.x, viewPoint.y, viewPoint.z, 1.0f);
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    return Vector2(viewportPixels.x + (ndcX + 1.0f) * 0.5f * viewportPixels.width,
                   viewportPixels.y + (1.0f - ndcY) * 0.5f * viewportPixels.height);
}

std::optional<Vector2> CameraView::WorldToPixel(const Vector3& worldPoint) const
{
    const Vector3 viewPoint = worldToView.MultiplyPoint3x4(worldPoint);
    if (-viewPoint.z < nearDistance * 0.999f) return std::nullopt;
    return ViewToPixel(viewPoint);
}

}  // namespace Engine::internal
