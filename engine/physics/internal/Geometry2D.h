#pragma once

#include "engine/math/Vector2.h"

namespace Engine::internal {

/// Kinds of world-space 2D shapes.
enum class ShapeKind2D { Circle, Box };

/// A 2D collider's shape in the world's x/y plane.
struct Shape2D {
    ShapeKind2D kind = ShapeKind2D::Circle;
    Vector2 center;
    Vector2 axisX{1.0f, 0.0f};  // box axes: the object's x and y turned about z
    Vector2 axisY{0.0f, 1.0f};
    Vector2 halfExtents;  // box
    float radius = 0.0f;  // circle
    float z = 0.0f;       // depth of the plane the shape lies in (world z of its object)
};

/// Return whether the two shapes overlap (touching counts).
[[nodiscard]] bool Overlap2D(const Shape2D& a, const Shape2D& b);
/// Return whether `point` lies inside or on the shape.
[[nodiscard]] bool Contains2D(const Shape2D& shape, const Vector2& point);
/// Cast a 2D ray (unit `direction`) at the shape; on a hit within `maxDistance` set distance and normal. A ray that
/// starts inside hits at distance 0 with the normal against the direction when `startInside` allows it.
bool RayShape2D(const Shape2D& shape, const Vector2& origin, const Vector2& direction, float maxDistance,
                bool startInside, float& distance, Vector2& normal);
/// Return the half size of the axis-aligned box around the shape.
[[nodiscard]] Vector2 Extents2D(const Shape2D& shape);

}  // namespace Engine::internal
