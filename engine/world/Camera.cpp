/*
 * Turns camera settings and the object's transform into matrices, pixel rectangles, point
 * conversions and rays. Enabled cameras are registered in the world state, and the static lookups
 * filter and order that list. Conversions between world and viewport space share HalfExtents,
 * which gives the view's size at a distance; screen conversions then map through pixelRect.
 * Nothing derived is cached, so a changed field, transform or target size takes effect on the next
 * call.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/world/Screen.h"
#include "engine/world/internal/WorldState.h"

namespace Engine {

namespace {

// A point on the camera plane has no screen position; nudge it just in front so the result stays finite.
float SafeDepth(float depth)
{
    // Depths closer to zero than 1e-7 are replaced by that amount with their sign kept; exactly
    // zero counts as in front.
    constexpr float kTiny = 1e-7f;
    if (std::fabs(depth) >= kTiny) return depth;
    return depth < 0.0f ? -kTiny : kTiny;
}

bool Usable(const Camera* camera)
{
    return camera != nullptr && camera->isActiveAndEnabled();
}

}  // namespace

void Camera::OnEnable()
{
    internal::AddOnce(internal::World().cameras, *this);
}

void Camera::OnDisable()
{
    // Looks the world up without creating it, so disabling a camera when there is no world does
    // nothing.
    if (auto* world = internal::FindWorld()) internal::RemoveAndPrune(world->cameras, *this);
}

Camera* Camera::main()
{
    auto* world = internal::FindWorld();
    if (world == nullptr) return nullptr;
    // Takes the first match in list order; `depth` plays no part in the choice.
    for (const Ref<Camera>& entry : world->cameras) {
        Camera* camera = entry.Get();
        if (Usable(camera) && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> found;
    if (auto* world = internal::FindWorld()) {
        for (const Ref<Camera>& entry : world->cameras) {
            if (Camera* camera = entry.Get(); Usable(camera)) found.push_back(camera);
        }
    }
    // The sort must be stable: cameras of equal depth keep their order in the list.
    std::stable_sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return found;
}

int Camera::allCamerasCount()
{
    // Builds and sorts the whole list just to count it, so a caller that also needs the cameras
    // should call allCameras once.
    return static_cast<int>(allCameras().size());
}

Vector2 Camera::TargetSize() const
{
    // A texture with no width or height is passed over and the screen's size is used.
    if (targetTexture && targetTexture->width() > 0 && targetTexture->height() > 0) {
        return Vector2(static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height()));
    }
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect Camera::pixelRect() const
{
    const Vector2 size = TargetSize();
    // Edges are clamped, not the size, so a rect hanging over the target loses the part outside.
    // With x -0.25 and width 1 on an 800 pixel target, the edges become 0 and 0.75, giving 600
    // pixels.
    const float x0 = Mathf::Clamp01(rect.xMin()) * size.x;
    const float y0 = Mathf::Clamp01(rect.yMin()) * size.y;
    const float x1 = Mathf::Clamp01(rect.xMax()) * size.x;
    const float y1 = Mathf::Clamp01(rect.yMax()) * size.y;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::pixelWidth() const
{
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const
{
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const
{
    if (aspectOverride) return *aspectOverride;
    const Rect pixels = pixelRect();
    // An empty rect yields 1, which avoids a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float value)
{
    // NaN fails this comparison too and so clears the override.
    if (value > 0.0f) {
        aspectOverride = value;
    } else {
        aspectOverride.reset();
    }
}

Vector2 Camera::HalfExtents(float distance) const
{
    // At 60 degrees and distance 10 the half height is 10 * tan(30°), about 5.77; an aspect of 2
    // makes the half width about 11.55. The orthographic size ignores the distance.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return Vector2(halfHeight * aspect(), halfHeight);
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    Matrix4x4 flip;  // view space looks down -z
    flip.m22 = -1.0f;
    // Unit scale keeps the object's own scale out of the view. The flip comes after the inverse,
    // so a point 5 units ahead ends up at view z -5.
    return flip * Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const
{
    return worldToCameraMatrix().inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    if (orthographic) {
        const Vector2 half = HalfExtents(0.0f);
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const
{
    const Transform& own = transform();
    const Vector3 local = Quaternion::Inverse(own.rotation()) * (position - own.position());
    const float distance = local.z;
    // Only the divisor is nudged; the returned z stays the true distance. Behind a perspective
    // camera the extents turn negative, which mirrors x and y.
    const Vector2 half = HalfExtents(orthographic ? 0.0f : SafeDepth(distance));
    return Vector3((local.x / half.x + 1.0f) * 0.5f, (local.y / half.y + 1.0f) * 0.5f, distance);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const
{
    const Transform& own = transform();
    const Vector2 half = HalfExtents(position.z);
    // Undoes WorldToViewportPoint: 0..1 becomes -1..1, then scales by the half extents. In a
    // perspective view z 0 makes both extents 0, so every x and y gives the camera's position.
    const Vector3 local((position.x * 2.0f - 1.0f) * half.x, (position.y * 2.0f - 1.0f) * half.y, position.z);
    return own.position() + own.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const
{
    const Rect pixels = pixelRect();
    // A zero-sized rect divides by 1 instead, so the result stays finite.
    const float width = pixels.width != 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height != 0.0f ? pixels.height : 1.0f;
    return Vector3((position.x - pixels.x) / width, (position.y - pixels.y) / height, position.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const
{
    const Rect pixels = pixelRect();
    return Vector3(pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const
{
    // The caller's z is replaced by the near plane's distance, so the ray starts on that plane.
    const Vector3 start = ViewportToWorldPoint(Vector3(position.x, position.y, nearClipPlane));
    if (orthographic) return Ray(start, transform().forward());
    // Aim through the point one unit out, which stays well defined even with a near plane at 0.
    return Ray(start, ViewportToWorldPoint(Vector3(position.x, position.y, 1.0f)) - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const
{
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace Engine
