#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace Engine {

/// An infinite plane: the points p with Dot(normal, p) + distance == 0.
///
/// The side the normal points to is the positive side. `distance` is the signed distance from the plane to the
/// origin along the normal, so a floor through (0, 2, 0) facing up has distance -2.
struct Plane {
    Vector3 normal = Vector3::up;  ///< Unit normal; the constructors normalize it.
    float distance = 0.0f;         ///< Signed distance from the plane to the world origin, along `normal`.

    /// Construct the plane y = 0 facing up.
    constexpr Plane() = default;
    /// Construct the plane with normal `inNormal` (normalized) and `distance` to the origin.
    Plane(const Vector3& inNormal, float distance) : normal(inNormal.normalized()), distance(distance) {}
    /// Construct the plane with normal `inNormal` (normalized) through `inPoint`.
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    /// Construct the plane through three points; the normal is Cross(b - a, c - a), normalized (zero when the
    /// points are on one line).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    /// Return the signed distance from the plane to `point`: positive on the side the normal points to.
    [[nodiscard]] float GetDistanceToPoint(const Vector3& point) const
    {
        return Vector3::Dot(normal, point) + distance;
    }
    /// Return whether `point` is on the positive side; points on the plane are not.
    [[nodiscard]] bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// Return the point of the plane nearest to `point`.
    [[nodiscard]] Vector3 ClosestPointOnPlane(const Vector3& point) const
    {
        return point - normal * GetDistanceToPoint(point);
    }
    /// Intersect a ray with the plane.
    ///
    /// @param enter Set to the distance along the ray to the plane: negative when the plane is behind the origin,
    ///        0 when the ray runs parallel to it.
    /// @return Whether the ray hits the plane in front of its origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

/// Write the plane as "(normal:(0.00, 1.00, 0.00), distance:0.00)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Plane& plane);

}  // namespace Engine
