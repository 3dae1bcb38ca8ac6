#pragma once

#include "engine/math/Vector3.h"

#include <iosfwd>

namespace Engine {

/// A half-line from `origin` along a unit direction, for ray casts and picking.
///
/// The direction is normalized whenever it is set, so distances along the ray are world distances. A direction
/// too short to normalize becomes zero, and such a ray hits nothing.
struct Ray {
    Vector3 origin;  ///< Start point.

    /// Construct a ray from the origin along forward.
    constexpr Ray() = default;
    /// Construct a ray from `origin` along `direction`, normalized.
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), dir(direction.normalized()) {}

    /// Return the unit direction, or zero for a degenerate ray.
    [[nodiscard]] const Vector3& direction() const { return dir; }
    /// Set the direction; it is normalized.
    void SetDirection(const Vector3& direction) { dir = direction.normalized(); }
    /// Return the point `distance` units along the ray (behind the origin for negative distances).
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + dir * distance; }

private:
    Vector3 dir = Vector3::forward;
};

/// Write the ray as "Origin: (0.00, 0.00, 0.00), Dir: (0.00, 0.00, 1.00)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace Engine
