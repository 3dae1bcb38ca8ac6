#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace Engine {

/// An axis-aligned box by its centre and half-size, for culling, picking and rough collision.
///
/// Unlike Rect, the box is closed: points on its faces are inside, and boxes that touch intersect.
struct Bounds {
    Vector3 center;   ///< Centre of the box.
    Vector3 extents;  ///< Half the size along each axis; non-negative for a valid box.

    constexpr Bounds() = default;
    /// Construct the box around `center` with full `size`.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    /// Return the full size: twice the extents.
    [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
    /// Return the corner with the smallest coordinates.
    [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
    /// Return the corner with the largest coordinates.
    [[nodiscard]] constexpr Vector3 max() const { return center + extents; }
    /// Set the full size, keeping the centre.
    constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
    /// Set the box from its two corners.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Return whether `point` is inside or on the box.
    [[nodiscard]] bool Contains(const Vector3& point) const;
    /// Grow the box just enough to contain `point`.
    void Encapsulate(const Vector3& point);
    /// Grow the box just enough to contain `bounds`.
    void Encapsulate(const Bounds& bounds);
    /// Grow the box by `amount` in total along every axis (half on each side).
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Return whether the two boxes share a point; touching faces count.
    [[nodiscard]] bool Intersects(const Bounds& other) const;
    /// Return the squared distance from the box to `point`; 0 inside.
    [[nodiscard]] float SqrDistance(const Vector3& point) const;
    /// Return the point of the box nearest to `point`; `point` itself when inside.
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& point) const;
    /// Return whether `ray` hits the box in front of its origin (or starts inside it).
    [[nodiscard]] bool IntersectRay(const Ray& ray) const;
    /// Return whether `ray` hits the box in front of its origin, and set `distance` to the distance along the ray
    /// to the entry point: 0 when the origin is inside, unchanged on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

/// Return whether centre and extents are equal with Vector3's tolerance.
constexpr bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}

/// Write the box as "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)", for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace Engine
