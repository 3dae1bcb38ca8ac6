/*
 * Builds planes from a normal or three points and intersects them with rays, using signed
 * distances along the normal.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"
#include "engine/math/internal/MathText.h"

#include <ostream>

namespace Engine {

// Relies on normal being declared before distance, because distance is computed from the
// normalized normal.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint))
{
}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a))
{
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float approach = Vector3::Dot(ray.direction(), normal);
    const float height = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(approach, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From 3 above a floor, looking straight down, height and approach are -3 and -1, giving 3.
    enter = height / approach;
    return enter > 0.0f;
}

std::ostream& operator<<(std::ostream& out, const Plane& plane)
{
    return out << "(normal:" << plane.normal << ", distance:" << internal::FormatFixed(plane.distance, 2) << ")";
}

}  // namespace Engine
