#pragma once

#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Engine::internal {

/// One camera's view onto one target, frozen for a pass: the matrices and the viewport in target pixels (origin
/// bottom left, as GL draws and `Screen` counts). World points go to view space (looking down -z), then through the
/// projection to the viewport.
class CameraView {
public:
    /// Take `camera`'s matrices and its pixel rect on a target of `targetWidth` x `targetHeight` pixels.
    CameraView(const Camera& camera, int targetWidth, int targetHeight);

    /// Return the viewport in target pixels, origin bottom left.
    [[nodiscard]] const Rect& viewport() const { return viewportPixels; }
    /// Return the matrix from world to view space.
    [[nodiscard]] const Matrix4x4& view() const { return worldToView; }
    /// Return the matrix from world space to the clip space of the whole target: the camera's projection with its
    /// viewport folded in, so that a draw needs no viewport of its own.
    [[nodiscard]] const Matrix4x4& clipFromWorld() const { return worldToClip; }

    /// Return a world point in target pixels, or none when it lies behind the near plane.
    [[nodiscard]] std::optional<Vector2> WorldToPixel(const Vector3& worldPoint) const;

private:
    Matrix4x4 worldToView;
    Matrix4x4 projection;
    Matrix4x4 worldToClip;
    Rect viewportPixels;
    float nearDistance = 0.3f;
};

}  // namespace Engine::internal
