#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine::internal {

/// Kinds of world-space collision shapes.
enum class ShapeKind { Sphere, Box, Capsule };

/// A collider's shape in world space, rebuilt from its transform whenever it is needed.
struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;       // sphere and box centre; capsule segment midpoint
    Quaternion rotation;  // box axes
    Vector3 halfExtents;  // box
    float radius = 0.0f;  // sphere, capsule
    Vector3 segmentA;     // capsule segment ends
    Vector3 segmentB;
};

/// One contact between shapes a and b. The normal points from a towards b.
struct Contact {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative: overlap
};

/// Contacts between two shapes; a small fixed buffer (box faces clip to at most 8 points).
struct Manifold {
    static constexpr int kMaxContacts = 8;
    std::array<Contact, kMaxContacts> contacts;
    int count = 0;
    void Add(const Contact& contact)
    {
        if (count < kMaxContacts) contacts[static_cast<std::size_t>(count++)] = contact;
    }
};

/// Return the world box around `shape`.
[[nodiscard]] Bounds ShapeBounds(const Shape& shape);
/// Fill `out` with the contacts of a and b whose separation is at most `margin`; return whether there is any.
bool Collide(const Shape& a, const Shape& b, float margin, Manifold& out);
/// Return whether a and b overlap (touching counts).
[[nodiscard]] bool Overlap(const Shape& a, const Shape& b);
/// Cast `ray` at `shape`; on a hit within `maxDistance` set the distance and the normal and return true. A ray that
/// starts inside the shape misses it.
bool RayShape(const Shape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
/// Return the point of `shape` nearest to `point`; the point itself when inside.
[[nodiscard]] Vector3 ClosestPointOnShape(const Shape& shape, const Vector3& point);
/// Return the point of segment [a, b] nearest to `point`.
[[nodiscard]] Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);

}  // namespace Engine::internal
