#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/world/CameraClearFlags.h"
#include "engine/world/LayerMask.h"
#include "engine/world/RenderTexture.h"

namespace Engine {

/// A view into the world: where the renderer draws world objects from, and what screen points mean in the world.
///
/// The camera sits at its object's position and looks along its forward (+z) axis with its up axis up; the
/// transform's scale is ignored. A perspective camera sees `fieldOfView` degrees from bottom to top; an
/// orthographic one sees `orthographicSize` world units from the centre to the top. Cameras are drawn in order of
/// `depth` (lower first); each draws the objects on its `cullingMask` layers into its `targetTexture`, or into
/// its `rect` of the screen when it has none.
///
/// Coordinates: screen points are pixels from the bottom left of the camera's target (the screen, or the target
/// texture); viewport points are 0..1 over the camera's rect; a point's z is its distance in world units in front
/// of the camera, measured along its forward axis (negative behind it).
class Camera final : public Behaviour {
public:
    bool orthographic = false;      ///< Orthographic instead of perspective.
    float fieldOfView = 60.0f;      ///< Vertical angle of a perspective view, in degrees.
    float orthographicSize = 5.0f;  ///< Half the height of an orthographic view, in world units.
    float nearClipPlane = 0.3f;     ///< Distance of the nearest point drawn, in world units.
    float farClipPlane = 1000.0f;   ///< Distance of the farthest point drawn, in world units.
    float depth = 0.0f;             ///< Drawing order among cameras: lower first, higher on top.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;        ///< What is cleared before drawing.
    Color backgroundColor{0.192157f, 0.301961f, 0.474510f, 0.0f};  ///< Colour cleared to.
    int cullingMask = LayerMask::kEverything;                      ///< Layers drawn (and hit by pointer rays).
    std::shared_ptr<RenderTexture> targetTexture;  ///< Drawn into instead of the screen; null: the screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};             ///< Part of the target drawn into, 0..1 in each direction.

    /// Return the first enabled camera on an active object tagged "MainCamera", in the order the cameras were
    /// enabled; null when there is none.
    [[nodiscard]] static Camera* main();
    /// Return every enabled camera on an active object, by depth (lower first; equal depths in enable order).
    [[nodiscard]] static std::vector<Camera*> allCameras();
    /// Return the number of enabled cameras on active objects.
    [[nodiscard]] static int allCamerasCount();

    /// Return width over height of the view: the value set with `SetAspect`, else that of `pixelRect`.
    [[nodiscard]] float aspect() const;
    /// Fix the aspect ratio (values of 0 or less return to the computed one).
    void SetAspect(float value);
    /// Return to the aspect ratio of `pixelRect`.
    void ResetAspect() { aspectOverride.reset(); }
    /// Return the part of the target drawn into, in pixels.
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    /// Return the matrix from world space to the camera's view space, which looks down -z (as shaders expect).
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    /// Return the matrix from view space back to world space.
    [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const;
    /// Return the projection from view space to clip space (see `Matrix4x4::Perspective` and `Ortho`).
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    /// Return the screen point of a world point; z is its distance in front of the camera.
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// Return the viewport point of a world point; z is its distance in front of the camera.
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& position) const;
    /// Return the world point at screen point (x, y) and distance z in front of the camera. A negative z gives
    /// the point as far behind the camera, mirrored through it (a perspective view's lines cross at the camera).
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& position) const;
    /// Return the world point at viewport point (x, y) and distance z, as `ScreenToWorldPoint` does.
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& position) const;
    /// Return the viewport point of a screen point (z kept).
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& position) const;
    /// Return the screen point of a viewport point (z kept).
    [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& position) const;
    /// Return the ray from the near plane through screen point (x, y) (z ignored): from the camera outwards for a
    /// perspective view, along the camera's forward axis for an orthographic one.
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& position) const;
    /// Return the ray through viewport point (x, y), as `ScreenPointToRay` does.
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half width and half height of the view at distance `distance`.
    [[nodiscard]] Vector2 HalfExtents(float distance) const;
    [[nodiscard]] Vector2 TargetSize() const;

    std::optional<float> aspectOverride;
};

}  // namespace Engine
