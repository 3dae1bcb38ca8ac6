#pragma once

#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {
class Camera;
}

namespace Engine::internal {

/// One camera's view onto one target, frozen for a pass: the matrices and the viewport in target pixels (origin
/// top left, y down, as SDL draws). World points go to view space (looking down -z), then through the projection
/// to the viewport.
class CameraView {
public:
    /// Take `camera`'s matrices and its pixel rect on a target `targetHeight` pixels high.
    CameraView(const Camera& camera, int targetHeight);

    /// Return the viewport in target pixels, origin top left.
    [[nodiscard]] const Rect& viewport() const { return viewportPixels; }
    /// Return the distance of the near plane in world units.
    [[nodiscard]] float nearPlane() const { return nearDistance; }
    /// Return the distance of the far plane in world units.
    [[nodiscard]] float farPlane() const { return farDistance; }
    /// Return the matrix from world to view space.
    [[nodiscard]] const Matrix4x4& view() const { return worldToView; }

    /// Return a view-space point (z negative in front of the camera) in target pixels; the point must lie in front
    /// of the near plane.
    [[nodiscard]] Vector2 ViewToPixel(const Vector3& viewPoint) const;
    /// Return a world point in target pixels, or none when it lies behind the near plane.
    [[nodiscard]] std::optional<Vector2> WorldToPixel(const Vector3& worldPoint) const;

private:
    Matrix4x4 worldToView;
    Matrix4x4 projection;
    Rect viewportPixels;
    float nearDistance = 0.3f;
    float farDistance = 1000.0f;
};

}  // namespace Engine::internal
