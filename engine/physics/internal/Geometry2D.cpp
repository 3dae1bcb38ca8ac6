/*
 * Answers overlap, containment, ray and extent queries for circles and turned boxes in the plane.
 * Box queries mostly move the question into the box's own axes, where the box is a plain interval
 * on x and on y, then turn the answer back. This relies on the box axes being perpendicular and of
 * unit length. Circle overlap and containment compare squared distances, which avoids a square
 * root.
 */
#include "engine/physics/internal/Geometry2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/internal/RaySlab.h"

namespace Engine::internal {

namespace {

Vector2 ToLocal(const Shape2D& box, const Vector2& point)
{
    const Vector2 d = point - box.center;
    return {Vector2::Dot(d, box.axisX), Vector2::Dot(d, box.axisY)};
}

Vector2 ClosestOnBox(const Shape2D& box, const Vector2& point)
{
    const Vector2 local = ToLocal(box, point);
    const float x = std::clamp(local.x, -box.halfExtents.x, box.halfExtents.x);
    const float y = std::clamp(local.y, -box.halfExtents.y, box.halfExtents.y);
    return box.center + box.axisX * x + box.axisY * y;
}

// Half the length of the box's shadow on a unit `axis`. Half extents (2, 1) turned by 45 degrees
// cast 2 * 0.707 + 1 * 0.707 = 2.12 on world x.
float Radius(const Shape2D& box, const Vector2& axis)
{
    return box.halfExtents.x * std::fabs(Vector2::Dot(box.axisX, axis)) +
           box.halfExtents.y * std::fabs(Vector2::Dot(box.axisY, axis));
}

}  // namespace

bool Overlap2D(const Shape2D& a, const Shape2D& b)
{
    if (a.kind == ShapeKind2D::Circle && b.kind == ShapeKind2D::Circle) {
        const float reach = a.radius + b.radius;
        return (b.center - a.center).sqrMagnitude() <= reach * reach;
    }
    if (a.kind == ShapeKind2D::Circle || b.kind == ShapeKind2D::Circle) {
        const Shape2D& circle = a.kind == ShapeKind2D::Circle ? a : b;
        const Shape2D& box = a.kind == ShapeKind2D::Circle ? b : a;
        return (ClosestOnBox(box, circle.center) - circle.center).sqrMagnitude() <= circle.radius * circle.radius;
    }
    // Two boxes are apart exactly when a gap shows along one of their four face directions, so one
    // gap settles it. The strict comparison keeps touching boxes overlapping.
    const Vector2 offset = b.center - a.center;
    const std::array<Vector2, 4> axes{a.axisX, a.axisY, b.axisX, b.axisY};
    for (const Vector2& axis : axes) {
        if (std::fabs(Vector2::Dot(offset, axis)) > Radius(a, axis) + Radius(b, axis)) return false;
    }
    return true;
}

bool Contains2D(const Shape2D& shape, const Vector2& point)
{
    if (shape.kind == ShapeKind2D::Circle) return (point - shape.center).sqrMagnitude() <= shape.radius * shape.radius;
    const Vector2 local = ToLocal(shape, point);
    return std::fabs(local.x) <= shape.halfExtents.x && std::fabs(local.y) <= shape.halfExtents.y;
}

bool RayShape2D(const Shape2D& shape, const Vector2& origin, const Vector2& direction, float maxDistance,
                bool startInside, float& distance, Vector2& normal)
{
    if (direction.sqrMagnitude() < 0.5f) return false;
    if (Contains2D(shape, origin)) {
        if (!startInside) return false;
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    if (shape.kind == ShapeKind2D::Circle) {
        const Vector2 m = origin - shape.center;
        const float b = Vector2::Dot(m, direction);
        const float c = Vector2::Dot(m, m) - shape.radius * shape.radius;
        const float discriminant = b * b - c;
        // The origin is outside by now, so b > 0 means the ray leads away. For m = (-5, 0),
        // direction (1, 0) and radius 1, b is -5, c is 24 and the discriminant 1, giving the near
        // hit at t = 4.
        if (b > 0.0f || discriminant < 0.0f) return false;
        const float t = std::max(0.0f, -b - std::sqrt(discriminant));
        if (t > maxDistance) return false;
        distance = t;
        normal = (origin + direction * t - shape.center).normalized();
        return true;
    }
    const Vector2 o = ToLocal(shape, origin);
    const Vector2 d{Vector2::Dot(direction, shape.axisX), Vector2::Dot(direction, shape.axisY)};
    SlabEntry entry;
    if (!ClipRaySlabs<2>({o.x, o.y}, {d.x, d.y}, {shape.halfExtents.x, shape.halfExtents.y}, entry)) return false;
    if (entry.axis < 0 || entry.distance < 0.0f || entry.distance > maxDistance) return false;
    distance = entry.distance;
    normal = (entry.axis == 0 ? shape.axisX : shape.axisY) * entry.sign;
    return true;
}

Vector2 Extents2D(const Shape2D& shape)
{
    if (shape.kind == ShapeKind2D::Circle) return {shape.radius, shape.radius};
    return {Radius(shape, Vector2(1.0f, 0.0f)), Radius(shape, Vector2(0.0f, 1.0f))};
}

}  // namespace Engine::internal
